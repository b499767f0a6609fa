/*
 * Gathers the caret's position, the overtype state and the selection's size, and sends them, like
 * the help text, through the control's services only if they differ from what was sent last.
 * ShowCaret builds a new status and has CountSelection fill in the selection's part. Refresh drops
 * the remembered caret first, so the same values go out again.
 */
#include "gui/editor/EditorStatus.h"

#include "core/app/EditorSettings.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {

void EditorStatus::ShowCaret() {
  if (!control_.isVisible()) return;
  const long position = control_.CaretPosition();
  CaretStatus caret;
  caret.line = control_.LineOf(position) + 1;
  caret.column = static_cast<int>(control_.SendScintilla(QsciScintillaBase::SCI_GETCOLUMN, position)) + 1;
  caret.overtype = control_.SendScintilla(QsciScintillaBase::SCI_GETOVERTYPE) != 0;
  CountSelection(caret);
  if (caret == caretShown_) return;
  caretShown_ = caret;
  if (control_.services().showCaretStatus) control_.services().showCaretStatus(caret);
}

void EditorStatus::CountSelection(CaretStatus& caret) {
  using S = QsciScintillaBase;
  std::vector<std::pair<long, long>> ranges;
  const long count = control_.SendScintilla(S::SCI_GETSELECTIONS);
  for (long i = 0; i < count; ++i) {
    const long start = control_.SendScintilla(S::SCI_GETSELECTIONNSTART, i);
    const long end = control_.SendScintilla(S::SCI_GETSELECTIONNEND, i);
    // An empty range is a bare caret; with no other ranges both counts come out as 0.
    if (start < end) ranges.emplace_back(start, end);
  }
  if (ranges != selectionCounted_) {
    // Counting characters walks the text, so a large selection is counted once, not on every scroll.
    selectedCharacters_ = selectedLines_ = 0;
    for (const auto& [start, end] : ranges) {
      selectedCharacters_ += static_cast<int>(control_.SendScintilla(S::SCI_COUNTCHARACTERS, start, end));
      selectedLines_ += control_.LineOf(end) - control_.LineOf(start) + 1;
    }
    selectionCounted_ = std::move(ranges);
  }
  caret.selectedCharacters = selectedCharacters_;
  caret.selectedLines = selectedLines_;
}

void EditorStatus::ShowHelp(const QString& text) {
  if (!control_.isVisible() || text == helpShown_) return;
  helpShown_ = text;
  if (control_.services().setStatusText) control_.services().setStatusText(text);
}

void EditorStatus::Refresh(const QString& help) {
  // An empty optional equals no status, so the comparison in ShowCaret can't hold the caret back.
  caretShown_.reset();
  ShowCaret();
  const EditorServices& services = control_.services();
  if (services.settings && services.settings->AllowStatusBarHelp && services.setStatusText) {
    // Remembering the text here keeps a following ShowHelp with the same text from sending it
    // twice.
    helpShown_ = help;
    services.setStatusText(helpShown_);
  }
}

}  // namespace ordwell::gui
