#pragma once
// The view of a source document: its editor control and the editing commands of the Edit menu and
// the editor's context menu.
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "gui/editor/EditorSearch.h"
#include "gui/editor/SnippetWnd.h"

namespace ordwell::gui {

class Doc;
class EditorControl;
class ViewHost;

class View : public QWidget {
  Q_OBJECT
 public:
  View(ViewHost& host, QWidget* parent = nullptr);
  ~View() override;

  EditorControl* control() const { return control_; }
  void SetDocument(Doc* doc) { doc_ = doc; }
  Doc* document() const { return doc_; }

  // Commands.
  void CommentSelection();
  void UncommentSelection();
  void IncreaseIndent();
  void DecreaseIndent();
  void ToggleBookmark();
  void NextBookmark();
  void PreviousBookmark();
  void RemoveAllBookmarks();
  void ToggleBreakpoint();
  void RemoveAllBreakpoints();
  void InsertRgbColour();
  void GoToDefinition();
  void GoToLastLine();
  void Print();
  void GoToLine();  // asks for the line in the "Go To" dialog
  // Insert Snippet and Surround with Snippet: the pop-up, where the context menu was opened.
  void ShowSnippets(SnippetMode mode);

  // Find and replace: runs a request of the find dialog; when nothing was found or replaced, says
  // so and returns false.
  bool RunSearch(SearchAction action, const SearchRequest& request, const std::string& replaceText);
  // F3: the last search again, as a find.
  void FindAgain();
  EditorSearch& search() { return *search_; }
  void ApplySnippet(const SnippetRequest& request);
  SnippetWnd* snippetWnd() const { return snippetWnd_; }

  bool CanGoToDefinition() const;
  bool CanGoToLastLine() const;

  // Operations for other parts of the program.
  void GoToLineAndHighlight(int line);  // 1-based
  void InsertText(const std::string& text8);
  const std::vector<int>& breakpoints() const { return breakpoints_; }
  void ApplyEditorSettings();

  // The Insert Media items of the context menu, three for each media file of the project (its path
  // relative to the project, its full path, its name), with command numbers from MediaItemFirst up.
  struct MediaItem {
    int command = 0;
    std::string text;
  };
  std::vector<MediaItem> MediaItems() const;

 Q_SIGNALS:
  void activated(View* view);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void ShowContextMenu(const QPoint& globalPos, bool inMargin);
  void RecordBreakpoint(int line, bool set);
  void ApplyLineEdit(bool comment);
  void ChangeIndent(bool increase);

  ViewHost& host_;
  Doc* doc_ = nullptr;
  EditorControl* control_ = nullptr;
  std::vector<int> breakpoints_;  // 0-based lines, in the order they were set
  QPoint lastContextMenuPos_;
  std::unique_ptr<EditorSearch> search_;
  QPointer<SnippetWnd> snippetWnd_;  // the pop-up opened last
};

}  // namespace ordwell::gui
