/*
 * Searches and replaces in a Windows-1252 reading of the control's UTF-8 text and carries the
 * results back as selections and edits. Each search or replacement wraps the current text in a
 * Text8, turns the selection into indexes of it, lets the search engine choose the matches, and
 * turns those indexes back into control positions. A Text8 fits the text only until the next edit,
 * so the replacing methods build a new one before they select anything.
 */
#include "gui/editor/EditorSearch.h"

#include <QApplication>
#include <algorithm>
#include <optional>

#include "core/text/Cp1252.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {

// The control's text as the search engine reads it: Windows-1252 bytes. The control holds UTF-8;
// text that is all ASCII is the same in both and is read in place, other text is converted with
// the offsets that lead back to the control's positions.
class Text8 {
 public:
  explicit Text8(std::string_view utf8) : utf8_(utf8) {
    if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
      window_ = Cp1252WindowOf(utf8);
  }
  std::string_view bytes() const { return window_ ? std::string_view(window_->bytes) : utf8_; }
  std::size_t FromControl(std::size_t position) const { return window_ ? window_->IndexOf(position) : position; }
  // The offsets hold one entry more than there are bytes, so the end of the text converts too, and
  // a larger index is held to it. For an "é" after one ASCII letter the offsets are 0, 1 and 3:
  // index 2 leads to position 3.
  std::size_t ToControl(std::size_t index) const {
    return window_ ? window_->offsets[std::min(index, window_->bytes.size())] : index;
  }

 private:
  std::string_view utf8_;
  std::optional<Cp1252Window> window_;
};

TextRange EditorSearch::Selection(const Text8& text) const {
  return {text.FromControl(static_cast<std::size_t>(control_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART))),
          text.FromControl(static_cast<std::size_t>(control_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND)))};
}

void EditorSearch::Select(const Text8& text, std::size_t start, std::size_t end) {
  const std::size_t from = text.ToControl(start);
  // A match inside a collapsed block is shown before it is selected.
  const long line = control_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(from));
  control_.SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
  // The anchor goes to the start and the caret to the end, so the caret stands behind the match.
  control_.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(from),
                         static_cast<long>(text.ToControl(end)));
}

bool EditorSearch::FindAndSelect(const SearchRequest& request) {
  const Text8 text(control_.Utf8View());
  const auto match = search_.Find(text.bytes(), request, Selection(text));
  if (!match) return false;
  // The end is added up in Windows-1252 bytes and only then converted; the length alone can't be
  // converted, since its size in UTF-8 depends on the characters matched.
  Select(text, match->position, match->position + match->length);
  return true;
}

bool EditorSearch::Replace(const SearchRequest& request, const std::string& replaceText) {
  if (control_.isReadOnly()) return false;
  const Text8 before(control_.Utf8View());
  const TextRange selection = Selection(before);
  const bool replaced = search_.ReplacesSelection(before.bytes(), request, selection);
  if (replaced) {
    const std::string utf8 = Utf8FromCp1252(replaceText);
    control_.SendScintilla(QsciScintillaBase::SCI_TARGETFROMSELECTION);
    control_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
    // The edit has outdated the earlier view. The start index still holds because nothing before
    // it changed, and the new end is counted in Windows-1252 bytes, not by the size of the UTF-8
    // text sent. The engine learns of the replacement before it searches again.
    const Text8 after(control_.Utf8View());
    Select(after, selection.start, selection.start + replaceText.size());
    search_.SelectionReplaced(selection, replaceText.size(), after.bytes().size());
  }
  const bool found = FindAndSelect(request);
  return replaced || found;
}

std::size_t EditorSearch::ReplaceAll(const SearchRequest& request, const std::string& replaceText) {
  if (control_.isReadOnly()) return 0;
  const Text8 before(control_.Utf8View());
  const ReplaceAllPlan plan = search_.PlanReplaceAll(before.bytes(), request, replaceText.size(), Selection(before));
  // Leaving here comes before the wait cursor and the stopped painting, which are both undone only
  // at the end of the method.
  if (plan.positions.empty()) return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  control_.viewport()->setUpdatesEnabled(false);
  // From the last match to the first, so that the positions before each one stay valid.
  control_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  const std::size_t length = request.text.size();
  const std::string utf8 = Utf8FromCp1252(replaceText);
  for (auto p = plan.positions.rbegin(); p != plan.positions.rend(); ++p) {
    // The offsets taken before the first edit serve the whole loop: ToControl doesn't read the
    // control's text, and going backwards keeps the earlier positions right.
    control_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(before.ToControl(*p)),
                           static_cast<long>(before.ToControl(*p + length)));
    control_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(utf8.size()), utf8.data());
  }
  control_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
  // The planned selection is read against the text after the replacements, hence the new Text8.
  Select(Text8(control_.Utf8View()), plan.selection.start, plan.selection.end);
  control_.viewport()->setUpdatesEnabled(true);
  control_.viewport()->update();
  QApplication::restoreOverrideCursor();
  return plan.positions.size();
}

void EditorSearch::GoToLine(int line) {
  // Scintilla counts lines from 0: in a text of 12 lines, 1 to 12 pass and become 0 to 11.
  if (line < 1 || line > control_.lines()) return;
  control_.SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line - 1);
  control_.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, line - 1);
}

}  // namespace ordwell::gui
