/*
 * Sorts key presses into those finished here, those left to the widget, and Enter, which is
 * handled in two halves. For Enter, BeforeEnter must run before the widget breaks the line and
 * AfterEnter behind it; the plan waits in pendingEnter_ between them. The completion paths collect
 * their items as Windows-1252 text and meet in ShowCompletionList, which converts them to UTF-8
 * and notes whether a list really opened.
 */
#include "gui/editor/EditorTyping.h"

#include <QKeyEvent>

#include "core/app/EditorSettings.h"
#include "core/editor/Completion.h"
#include "core/editor/EnterHandling.h"
#include "core/editor/KeywordCase.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {
namespace {

EnterSettings EnterSettingsOf(const EditorSettings& s) {
  // The values are matched by position, so their order must follow the fields of EnterSettings.
  return {s.TabWidth, s.ReplaceTabs, KeywordCasingOf(s.IntellisenseCase), s.AllowAutoCloseBlock,
          s.AllowAutoIndentBlock};
}

}  // namespace

struct EditorTyping::PendingEnter {
  EnterPlan plan;
  int linesBefore = 0;
};

EditorTyping::EditorTyping(EditorControl& control) : control_(control) {}
// Defined here because the unique_ptr needs the complete PendingEnter to delete it, and the header
// only declares that type.
EditorTyping::~EditorTyping() = default;

EditorTyping::KeyResult EditorTyping::KeyPressed(const QKeyEvent& event) {
  const bool listShown = control_.CompletionListShown();
  // The list may have closed since the last key without this class being told, so the flag and the
  // remembered word are dropped before the key is looked at.
  if (completionActive_ && !listShown) {
    completionActive_ = false;
    control_.ForgetCompletionWord();
  }
  const EditorServices& services = control_.services();
  const bool ctrl = event.modifiers() & Qt::ControlModifier;
  switch (event.key()) {
    // F1, F2 and F3 act here but still end in PassThrough, so the widget gets them as well.
    case Qt::Key_F1:
      if (services.openHelpPage) services.openHelpPage(control_.CurrentHelpPage());
      break;
    case Qt::Key_F2: control_.Reclassify(); break;
    case Qt::Key_F3:
      if (services.findAgain) services.findAgain();
      break;
    case Qt::Key_Space:
      // Ctrl+Space asks for the words being typed to be completed; nothing is typed.
      if (!listShown && ctrl) {
        CompleteWordsAtCaret();
        return KeyResult::Handled;
      }
      [[fallthrough]];
    case Qt::Key_Period:
      // Ctrl+Space with no list open has already returned above, so ctrl matters here only for the
      // period: it opens the list even when the automatic lists are switched off.
      if (!listShown && (ctrl || services.settings->AllowAutoIntellisense)) {
        OpenCompletionList(event.key() == Qt::Key_Space ? ' ' : '.');
        // Handled whether or not a list opens, because OpenCompletionList has typed the character
        // itself; passing the key on would type it twice.
        return KeyResult::Handled;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter: return KeyResult::Enter;
    default: break;
  }
  return KeyResult::PassThrough;
}

bool EditorTyping::OpenCompletionList(char key) {
  control_.Restyle();  // the word before the caret as it is now, also when no paint came since the last key
  const EditorServices& services = control_.services();
  const long caret = control_.CaretPosition();
  std::vector<std::string> items;
  long entered = 0;
  if (key == '.') {
    // The run of letters that ends at the caret.
    const int line = control_.CaretLine();
    const std::string_view before =
        control_.Utf8Line(line).substr(0, static_cast<std::size_t>(caret - control_.LineStart(line)));
    const QString text = QString::fromUtf8(before.data(), static_cast<qsizetype>(before.size()));
    qsizetype start = text.size();
    while (start > 0 && text[start - 1].isLetter()) --start;
    const std::string word = ToCp1252(text.mid(start));
    if (!word.empty() && services.typeFields) {
      if (const auto fields = services.typeFields(word))
        for (const auto& field : *fields) items.push_back(word + "." + field);
    }
    // Counted in UTF-8 bytes, with one more for the period inserted below. After "rec" this gives
    // 3 + 1 = 4, so an item "rec.name" replaces "rec." as a whole.
    entered = static_cast<long>(text.mid(start).toUtf8().size()) + 1;
  } else {
    items = CommandsContinuing(control_.CompletionWord(), services.commandsStartingWith,
                               KeywordCasingOf(services.settings->IntellisenseCase));
    // The 1 stands for the blank inserted below: a word starting at 10 with the caret at 15 gives
    // 15 + 1 - 10 = 6.
    entered = caret + 1 - static_cast<long>(control_.CompletionWordStart());
  }
  // The character goes in before the list opens, since entered already counts it, and also when
  // there is nothing to offer.
  control_.ReplaceSelection(std::string(1, key));
  if (items.empty() || entered <= 0) return false;
  return ShowCompletionList(entered, items);
}

bool EditorTyping::CompleteWordsAtCaret() {
  const EditorServices& services = control_.services();
  const long caret = control_.CaretPosition();
  const int line = control_.CaretLine();
  const long lineStart = control_.LineStart(line);
  const Cp1252Window before =
      Cp1252WindowOf(control_.Utf8Line(line).substr(0, static_cast<std::size_t>(caret - lineStart)));
  const CompletionList list = CompleteWords(before.bytes, services.commandsStartingWith, services.namesStartingWith,
                                            KeywordCasingOf(services.settings->IntellisenseCase));
  if (list.items.empty()) return false;
  // The start is an index into the Windows-1252 text, and the offsets lead back to UTF-8 bytes
  // within the line. With the line at 100, the caret at 112 and the start at byte 8, the item
  // replaces 112 - 100 - 8 = 4 bytes.
  return ShowCompletionList(caret - lineStart - static_cast<long>(before.offsets[list.start]), list.items);
}

bool EditorTyping::ShowCompletionList(long entered, const std::vector<std::string>& items8) {
  std::string list;
  for (const auto& item : items8) {
    if (!list.empty()) list += '\n';
    list += Utf8FromCp1252(item);
  }
  control_.ShowCompletionList(entered, list);
  // Asked of the control afterwards, because requesting a list doesn't prove that one is shown.
  completionActive_ = control_.CompletionListShown();
  return completionActive_;
}

void EditorTyping::BeforeEnter() {
  const EditorSettings& s = *control_.services().settings;
  const int line = control_.CaretLine();
  const auto caretBytes = static_cast<std::size_t>(control_.CaretPosition() - control_.LineStart(line));
  // PlanEnter gets the line as 8-bit text, so the caret must be an index into that form: the bytes
  // before it are converted and counted.
  const std::size_t caretIndex = Cp1252FromUtf8(control_.Utf8Line(line).substr(0, caretBytes)).size();
  // The line count is taken before the break; AfterEnter compares it to learn whether a line was
  // really added.
  pendingEnter_ = std::make_unique<PendingEnter>(
      PendingEnter{PlanEnter(control_.LineText8(line), caretIndex, EnterSettingsOf(s)), control_.lines()});
  if (s.AllowCheckLine && control_.services().checkCompletedLine)
    control_.services().checkCompletedLine(pendingEnter_->plan.finishedLine);
}

void EditorTyping::AfterEnter() {
  // Moving the plan out empties the member on every path, so a plan is used at most once.
  const std::unique_ptr<PendingEnter> pending = std::move(pendingEnter_);
  // Enter may have picked a completion item instead of breaking the line.
  if (!pending || control_.lines() == pending->linesBefore) return;
  const int line = control_.CaretLine();
  std::vector<std::string> following;
  for (int l = line + 1; l <= line + 10 && l < control_.lines(); ++l) following.push_back(control_.LineText8(l));
  const std::vector<std::string_view> views(following.begin(), following.end());
  const auto edit = CompleteEnter(pending->plan, views, EnterSettingsOf(*control_.services().settings));
  if (!edit) return;
  control_.InsertAfterEnter(Utf8FromCp1252(edit->closingText), Utf8FromCp1252(edit->indentText));
}

}  // namespace ordwell::gui
