/*
 * Turns editor commands into operations on one Scintilla control. Comment and indent edits are
 * worked out from the control's text and byte positions, then sent back as messages grouped into
 * one undo step. Breakpoint toggles from the margin and from the caret both end in
 * RecordBreakpoint, which keeps the list of lines. A context menu stores where it was opened, and
 * the snippet pop-up appears there later. Jumps to a definition and back share the host's return
 * stack, so a return can lead into another document.
 */
#include "gui/editor/View.h"

#include <Qsci/qsciprinter.h>
#include <QColorDialog>
#include <QMenu>
#include <QPrintDialog>
#include <QVBoxLayout>

#include "core/app/CommandId.h"
#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"
#include "core/editor/CommentSelection.h"
#include "core/editor/KeywordCase.h"
#include "core/editor/LineIndent.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/QtText.h"
#include "gui/editor/CGotoLineDlg.h"
#include "gui/editor/Doc.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/SnippetWnd.h"
#include "gui/editor/ViewHost.h"

namespace ordwell::gui {
View::View(ViewHost& host, QWidget* parent) : QWidget(parent), host_(host) {
  control_ = new EditorControl(host_.editorServices(), this);
  // The search object works on the control, so the control must be created first. As a member it
  // is destroyed before QWidget deletes its children, while the control still exists.
  search_ = std::make_unique<EditorSearch>(*control_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(control_);
  setFocusProxy(control_);
  connect(control_, &EditorControl::breakpointToggledByMargin, this, &View::RecordBreakpoint);
  connect(control_, &EditorControl::contextMenuRequested, this, &View::ShowContextMenu);
  // The focus proxy passes focus on to the control, so the view's own focusInEvent would miss a
  // click into the text. The control's notification covers that case.
  connect(control_, &QsciScintillaBase::SCN_FOCUSIN, this, [this] { Q_EMIT activated(this); });
}

View::~View() = default;

void View::ApplyEditorSettings() { control_->ApplyEditorSettings(); }

void View::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  Q_EMIT activated(this);
}

// ---- Comment, indent, bookmarks ------------------------------------------------------------

void View::ApplyLineEdit(bool comment) {
  const std::string text(control_->Utf8View());  // the marks and line feeds are the same in UTF-8
  const auto start = static_cast<std::size_t>(control_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
  const auto end = static_cast<std::size_t>(control_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
  const auto edit = comment ? CommentLines(text, start, end) : UncommentLines(text, start, end);
  // No edit means nothing to change, and leaving here keeps an empty step out of the undo history.
  if (!edit) return;
  control_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  control_->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<long>(edit->start));
  control_->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<long>(edit->end));
  control_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(edit->text.size()),
                          edit->text.data());
  // Selects exactly the new text, since the old end no longer fits once the length has changed. An
  // edit at 10 with 25 bytes of new text selects 10 to 35.
  control_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<long>(edit->start),
                          static_cast<long>(edit->start + edit->text.size()));
  control_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

void View::CommentSelection() { ApplyLineEdit(true); }
void View::UncommentSelection() { ApplyLineEdit(false); }
void View::IncreaseIndent() { ChangeIndent(true); }
void View::DecreaseIndent() { ChangeIndent(false); }

void View::ChangeIndent(bool increase) {
  const EditorSettings& settings = host_.settings();
  // A width of zero or less cannot be used for indenting, so 4 takes its place.
  const int tabWidth = settings.TabWidth > 0 ? settings.TabWidth : 4;
  // The anchor and caret are kept apart instead of being read as start and end, because their
  // order tells which way the selection was made. The line functions get them sorted by min and
  // max.
  const auto anchor = static_cast<std::size_t>(control_->SendScintilla(QsciScintillaBase::SCI_GETANCHOR));
  const auto caret = static_cast<std::size_t>(control_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
  const std::string_view text = control_->Utf8View();  // blanks and tabs are the same in UTF-8
  const auto changes =
      increase ? IndentLines(text, std::min(anchor, caret), std::max(anchor, caret), tabWidth, !settings.ReplaceTabs)
               : OutdentLines(text, std::min(anchor, caret), std::max(anchor, caret), tabWidth);
  if (changes.empty()) return;
  // Only the indentation is replaced, line by line, so the markers of the lines stay where they are.
  control_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  // The changes hold positions in the text as it was before any edit, so they are applied from the
  // last line to the first. With lines starting at 0 and 10, adding 4 blanks at 10 leaves 0 valid;
  // starting at 0 would move the second line to 14.
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
    control_->SendScintilla(QsciScintillaBase::SCI_SETTARGETSTART, static_cast<long>(it->lineStart));
    control_->SendScintilla(QsciScintillaBase::SCI_SETTARGETEND, static_cast<long>(it->lineStart + it->removed));
    control_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, static_cast<unsigned long>(it->inserted.size()),
                            it->inserted.data());
  }
  const bool selection = anchor != caret;
  // Both ends are moved by the changes made before them, and the anchor is passed first, so a
  // selection made backwards stays backwards. A bare caret is mapped with selection false.
  control_->SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<long>(PositionAfter(changes, anchor, selection)),
                          static_cast<long>(PositionAfter(changes, caret, selection)));
  control_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
}

void View::ToggleBookmark() {
  const int line = static_cast<int>(control_->SendScintilla(
      QsciScintillaBase::SCI_LINEFROMPOSITION, control_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS)));
  // markersAtLine returns a bit mask with one bit for each marker number, so other markers on the
  // line do not affect the test.
  if (control_->markersAtLine(line) & (1 << EditorControl::BookmarkMarker))
    control_->markerDelete(line, EditorControl::BookmarkMarker);
  else
    control_->markerAdd(line, EditorControl::BookmarkMarker);
}

void View::NextBookmark() {
  int line = 0, index = 0;
  control_->getCursorPosition(&line, &index);
  int next = control_->markerFindNext(line + 1, 1 << EditorControl::BookmarkMarker);
  if (next < 0) next = control_->markerFindNext(0, 1 << EditorControl::BookmarkMarker);  // wrap to the top
  if (next >= 0) control_->setCursorPosition(next, 0);
}

void View::PreviousBookmark() {
  int line = 0, index = 0;
  control_->getCursorPosition(&line, &index);
  int previous = line > 0 ? control_->markerFindPrevious(line - 1, 1 << EditorControl::BookmarkMarker) : -1;
  if (previous < 0) previous = control_->markerFindPrevious(control_->lines() - 1, 1 << EditorControl::BookmarkMarker);
  if (previous >= 0) control_->setCursorPosition(previous, 0);
}

void View::RemoveAllBookmarks() { control_->markerDeleteAll(EditorControl::BookmarkMarker); }

// ---- Breakpoints ------------------------------------------------------------------------------

void View::ToggleBreakpoint() {
  int line = 0, index = 0;
  control_->getCursorPosition(&line, &index);
  // The marker is toggled first, because the call's result tells whether the breakpoint is now
  // set, and that decides between adding and removing the line.
  RecordBreakpoint(line, control_->markers().ToggleBreakpointAtCaret());
}

// Setting appends without looking for the line, so a caller must report a set only when the state
// really changed. Clearing a line that is not in the list does nothing.
void View::RecordBreakpoint(int line, bool set) {
  if (set) {
    breakpoints_.push_back(line);
  } else if (const auto it = std::find(breakpoints_.begin(), breakpoints_.end(), line); it != breakpoints_.end()) {
    breakpoints_.erase(it);
  }
}

void View::RemoveAllBreakpoints() {
  // Markers and list are separate stores, so both have to be emptied together.
  control_->markers().RemoveAllBreakpoints();
  breakpoints_.clear();
}

// ---- Insertions ---------------------------------------------------------------------------------

void View::InsertRgbColour() {
  const QColor colour = QColorDialog::getColor(Qt::black, this, "Colour");
  // A cancelled colour dialog returns an invalid colour, and then the text is left alone.
  if (!colour.isValid()) return;
  // The casing setting touches only the letters RGB. With the name left in capitals, a colour of
  // red 255, green 128 and blue 0 is inserted as RGB(255,128,0).
  const KeywordCasing casing = KeywordCasingOf(host_.settings().IntellisenseCase);
  InsertText(ApplyKeywordCase("RGB", casing) + "(" + std::to_string(colour.red()) + "," +
             std::to_string(colour.green()) + "," + std::to_string(colour.blue()) + ")");
}

void View::InsertText(const std::string& text8) { control_->InsertAtCaret(text8); }

std::vector<View::MediaItem> View::MediaItems() const {
  // Every media file gets its three items, also past the twelfth file.
  std::vector<MediaItem> items;
  const ProjectModel& project = host_.project();
  // Numbers run on from file to file: the first file takes MediaItemFirst to +2, the second +3 to
  // +5. The order of the three pushes therefore decides which number means which form of the path.
  int command = static_cast<int>(CommandId::MediaItemFirst);
  for (const std::string& path : project.media()) {
    items.push_back({command++, RelativePath(project.directory, path)});
    items.push_back({command++, path});
    items.push_back({command++, FileNameOf(path)});
  }
  return items;
}

// ---- Definitions ----------------------------------------------------------------------------------

bool View::CanGoToDefinition() const { return control_->DefinitionLine() >= 0; }
bool View::CanGoToLastLine() const { return !host_.returnStack().empty(); }

void View::GoToDefinition() {
  // A view without a document counts as having an empty path.
  const std::string path = doc_ ? doc_->path() : std::string();
  int line = 0, index = 0;
  control_->getCursorPosition(&line, &index);
  host_.returnStack().push_back({path, line + 1});
  const int target = control_->DefinitionLine();
  if (target < 0) return;
  const std::string file = control_->DefinitionFile();
  if (file == path)
    GoToLineAndHighlight(target);
  else
    host_.OpenFileAtLine(file, target);
}

void View::GoToLastLine() {
  auto& stack = host_.returnStack();
  if (stack.empty()) return;
  // The entry is copied because pop_back destroys the one on the stack. It is popped before the
  // jump, so the next return goes one step further back.
  const ReturnPosition top = stack.back();
  stack.pop_back();
  if (doc_ && top.path == doc_->path())
    GoToLineAndHighlight(top.line);
  else
    host_.OpenFileAtLine(top.path, top.line);
}

void View::GoToLineAndHighlight(int line) { control_->GoToLineAndHighlight(line); }

void View::Print() {
  QsciPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) printer.printRange(control_);
}

// ---- Context menus ------------------------------------------------------------------------------

void View::ShowContextMenu(const QPoint& globalPos, bool inMargin) {
  // Stored for ShowSnippets, which runs from a menu action and is not given a position itself.
  lastContextMenuPos_ = globalPos;
  QMenu menu(this);
  if (inMargin) {
    menu.addAction("Insert/Remove Breakpoint", this, &View::ToggleBreakpoint);
    menu.addAction("Remove All Breakpoints", this, &View::RemoveAllBreakpoints);
    menu.exec(globalPos);
    return;
  }
  menu.addAction("Undo", control_, &QsciScintilla::undo)->setEnabled(control_->isUndoAvailable());
  menu.addAction("Redo", control_, &QsciScintilla::redo)->setEnabled(control_->isRedoAvailable());
  menu.addSeparator();
  menu.addAction("Cut", control_, &QsciScintilla::cut);
  menu.addAction("Copy", control_, &QsciScintilla::copy);
  menu.addAction("Paste", control_, &QsciScintilla::paste);
  menu.addSeparator();
  // The lambda drops the checked flag that the action's triggered signal carries. Connected
  // directly, selectAll would receive false and clear the selection instead.
  menu.addAction("Select All", control_, [this] { control_->selectAll(); });
  menu.addSeparator();
  // The enabled states here and below are computed as the menu is built, which is enough because
  // the menu is built anew for each opening.
  QAction* definition = menu.addAction("Go To Definition", this, &View::GoToDefinition);
  definition->setData(static_cast<int>(CommandId::GoToDefinitionFromMenu));
  definition->setEnabled(CanGoToDefinition());
  QAction* back = menu.addAction("Return To Last Line", this, &View::GoToLastLine);
  back->setData(static_cast<int>(CommandId::ReturnToLastLineFromMenu));
  back->setEnabled(CanGoToLastLine());
  menu.addSeparator();
  menu.addAction("Insert RGB Colour...", this, &View::InsertRgbColour)
      ->setData(static_cast<int>(CommandId::InsertRgbColour));
  QMenu* media = menu.addMenu("Insert Media");
  for (const MediaItem& item : MediaItems()) {
    const QString text = ToQString(item.text);
    // The text is captured by value because the list of items is gone once the loop ends, while
    // the action runs later, inside exec. The label is Unicode, but the insertion takes
    // Windows-1252 bytes.
    media->addAction(text, this, [this, text] { InsertText(ToCp1252(text)); })->setData(item.command);
  }
  menu.addAction("Insert Snippet...", this, [this] { ShowSnippets(SnippetMode::Insert); })
      ->setData(static_cast<int>(CommandId::InsertSnippet));
  QAction* surround = menu.addAction("Surround with Snippet...", this, [this] { ShowSnippets(SnippetMode::Surround); });
  surround->setData(static_cast<int>(CommandId::SurroundWithSnippet));
  // Surrounding needs a selection to put the two parts around.
  surround->setEnabled(control_->HasSelection());
  menu.exec(globalPos);
}

// ---- Find and replace, go to line, snippets --------------------------------------------------

bool View::RunSearch(SearchAction action, const SearchRequest& request, const std::string& replaceText) {
  bool done = false;
  switch (action) {
    case SearchAction::FindNext: done = search_->FindAndSelect(request); break;
    case SearchAction::Replace: done = search_->Replace(request, replaceText); break;
    // ReplaceAll yields a count, so zero replacements are reported like a failed find.
    case SearchAction::ReplaceAll: done = search_->ReplaceAll(request, replaceText) > 0; break;
  }
  if (!done)
    host_.prompter().Tell("The following specified text was not found\n\n" + ToUtf8(FromCp1252(request.text)),
                          PromptIcon::Information);
  return done;
}

void View::FindAgain() {
  // Whatever the last search was, it is repeated as a find, so this never replaces text. Without
  // an earlier search nothing happens and no message appears.
  if (const auto& last = search_->last()) RunSearch(SearchAction::FindNext, *last, {});
}

void View::GoToLine() {
  if (const auto line = CGotoLineDlg::Ask(host_.prompter(), this)) search_->GoToLine(*line);
}

void View::ShowSnippets(SnippetMode mode) {
  // The pop-up deletes itself on closing, and the QPointer then becomes null by itself. The view
  // is its parent, so it also goes when the view is destroyed.
  snippetWnd_ = new SnippetWnd(mode, lastContextMenuPos_, this);
  connect(snippetWnd_, &SnippetWnd::snippetChosen, this, &View::ApplySnippet);
  snippetWnd_->show();
  snippetWnd_->setFocus();
}

// A request with a closing part wraps the selection, and one without is inserted at the caret. The
// undo action makes both insertions one step.
void View::ApplySnippet(const SnippetRequest& request) {
  const long start = control_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART);
  const long end = control_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
  control_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
  if (request.closing) {
    control_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, start);
    // The closing part goes in first because inserting at the start would shift the end. For a
    // selection from 5 to 9 and an opening text of 3 bytes, the closing text belongs at 9; after
    // the opening it would have to go to 12.
    control_->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, end, request.closing->c_str());
    control_->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, start, request.text.c_str());
  } else {
    // Collapsing the selection to the caret first keeps the selected text from being replaced.
    control_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION,
                            control_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
    control_->InsertAtCaret(request.text);
  }
  control_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
  control_->setFocus();
}

}  // namespace ordwell::gui
