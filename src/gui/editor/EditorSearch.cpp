#include "gui/editor/EditorSearch.h"

#include <QApplication>

#include "gui/editor/EditorControl.h"

namespace ordwell::gui {

TextRange EditorSearch::Selection() const {
  return {static_cast<std::size_t>(control_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART)),
          static_cast<std::size_t>(control_.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND))};
}

void EditorSearch::Select(std::size_t start, std::size_t end) {
  // A match inside a collapsed block is shown before it is selected.
  const long line = control_.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(start));
  control_.SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line);
  control_.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(start), static_cast<long>(end));
}

bool EditorSearch::FindAndSelect(const SearchRequest& request) {
  const auto match = search_.Find(control_.DocumentView(), request, Selection());
  if (!match) return false;
  Select(match->position, match->position + match->length);
  return true;
}

bool EditorSearch::Replace(const SearchRequest& request, const std::string& replaceText) {
  if (control_.isReadOnly()) return false;
  const TextRange selection = Selection();
  const bool replaced = search_.ReplacesSelection(control_.DocumentView(), request, selection);
  if (replaced) {
    control_.SendScintilla(QsciScintillaBase::SCI_TARGETFROMSELECTION);
    control_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(replaceText.size()),
                           replaceText.data());
    Select(selection.start, selection.start + replaceText.size());
    search_.SelectionReplaced(selection, replaceText.size(), control_.DocumentView().size());
  }
  const bool found = FindAndSelect(request);
  return replaced || found;
}

std::size_t EditorSearch::ReplaceAll(const SearchRequest& request, const std::string& replaceText) {
  if (control_.isReadOnly()) return 0;
  const ReplaceAllPlan plan = search_.PlanReplaceAll(control_.DocumentView(), request, replaceText.size(), Selection());
  if (plan.positions.empty()) return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  control_.viewport()->setUpdatesEnabled(false);
  // From the last match to the first, so that the positions before each one stay valid.
  control_.SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  const std::size_t length = request.text.size();
  for (auto p = plan.positions.rbegin(); p != plan.positions.rend(); ++p) {
    control_.SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(*p),
                           static_cast<long>(*p + length));
    control_.SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(replaceText.size()),
                           replaceText.data());
  }
  control_.SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
  Select(plan.selection.start, plan.selection.end);
  control_.viewport()->setUpdatesEnabled(true);
  control_.viewport()->update();
  QApplication::restoreOverrideCursor();
  return plan.positions.size();
}

void EditorSearch::GoToLine(int line) {
  if (line < 1 || line > control_.lines()) return;
  control_.SendScintilla(QsciScintillaBase::SCI_ENSUREVISIBLEENFORCEPOLICY, line - 1);
  control_.SendScintilla(QsciScintillaBase::SCI_GOTOLINE, line - 1);
}

}  // namespace ordwell::gui
