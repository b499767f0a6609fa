#pragma once
// The "Cursors" pane: the project's cursor files, importing, removing, and the two standard cursors
// written into a folder of the user's choice.
#include "gui/panes/ProjectListPane.h"

namespace ordwell::gui {

class CursorBar : public ProjectListPane {
  Q_OBJECT
 public:
  CursorBar(ProjectModel& project, Prompter& prompter, QWidget* parent = nullptr);

  // The list entry of a cursor file the project reader has put into the project.
  void AddItem(const std::string& path);
  // Import one chosen file; false when it was listed already.
  bool ImportCursorFile(const std::string& path);
  void DeleteSelected();
  // Writes "Arrow.cur" and "Wait.cur" into folder and adds them.
  void WriteDefaultCursors(const std::string& folder);
  void UpdateCommandStates() override;

  // The Import command's file dialog; empty when cancelled.
  std::function<QStringList(const QString& folder)> chooseFiles;
  // The folder for the default cursors; empty when cancelled.
  std::function<QString(const QString& start)> chooseFolder;

 private:
  std::string importFolder_;
};

}  // namespace ordwell::gui
