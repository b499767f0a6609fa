#pragma once
// The view of a source document: its editor control and the editing commands of the Edit menu and
// the editor's context menu.
#include <QPoint>
#include <QWidget>
#include <string>
#include <vector>

namespace ordwell::gui {

class Doc;
class EditorControl;
class ViewHost;

class View : public QWidget {
  Q_OBJECT
 public:
  View(ViewHost& host, QWidget* parent = nullptr);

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
  void InsertMediaPath(int command);  // 666 upward, three per media file
  void Print();

  bool CanGoToDefinition() const;
  bool CanGoToLastLine() const;

  // Operations for other parts of the program.
  void GoToLineAndHighlight(int line);  // 1-based
  void InsertText(const std::string& text8);
  const std::vector<int>& breakpoints() const { return breakpoints_; }
  void ApplyEditorSettings();

  // The media items of the context menu: (command, text) for each media file of the project.
  std::vector<std::pair<int, std::string>> MediaItems() const;

 Q_SIGNALS:
  void activated(View* view);

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  void ShowContextMenu(const QPoint& globalPos, bool inMargin);
  void RecordBreakpoint(int line, bool set);
  void ApplyLineEdit(bool comment);

  ViewHost& host_;
  Doc* doc_ = nullptr;
  EditorControl* control_ = nullptr;
  std::vector<int> breakpoints_;  // 0-based lines, in the order they were set
  QPoint lastContextMenuPos_;
};

}  // namespace ordwell::gui
