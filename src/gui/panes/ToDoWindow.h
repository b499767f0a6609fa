#pragma once
// The "To Do and Comments" pane: the project's to-do items with their done marks, and its comments.
#include <optional>

#include "gui/panes/ProjectListPane.h"

class QMenu;
class QPlainTextEdit;

namespace ordwell::gui {

class ToDoWindow : public ProjectListPane {
  Q_OBJECT
 public:
  ToDoWindow(ProjectModel& project, Prompter& prompter, QWidget* parent = nullptr);

  // The list entry of an item the project reader has put into the project.
  void AddItem(const std::string& text, bool done);
  // The comments box shows the project's comments (lines ended by CR LF).
  void SetCommentsText(const std::string& text);
  QPlainTextEdit& comments() const { return *comments_; }
  QMenu& contextMenu() const { return *contextMenu_; }

  void Create();
  void RemoveSelected();
  void EditSelected();
  void MoveSelected(int step);  // -1 up, +1 down
  void Clear() override;
  void UpdateCommandStates() override;

  // The text prompt; the answer's text, or nothing when cancelled.
  std::function<std::optional<QString>(const QString& initial)> askText;

 private:
  QListWidgetItem* InsertItem(int row, const QString& text, bool done);
  QList<int> SelectedRows() const;

  QPlainTextEdit* comments_ = nullptr;
  QMenu* contextMenu_ = nullptr;
  bool filling_ = false;  // the pane itself is changing the list or the box
};

}  // namespace ordwell::gui
