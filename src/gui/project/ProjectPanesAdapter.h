#pragma once
// The project panes of the main window as the project reader, writer and commands see them.
#include "gui/project/ProjectPanes.h"

namespace ordwell {
class ProjectModel;
}

namespace ordwell::gui {

class CWorkSpaceBar;
class CWorkSpaceBar2;

class ProjectPanesAdapter : public ProjectPanes {
 public:
  ProjectPanesAdapter(ProjectModel& project, CWorkSpaceBar& explorer, CWorkSpaceBar2& properties)
      : project_(project), explorer_(explorer), properties_(properties) {}

  void AddToProjectTree(const std::string& path) override;
  // Media, cursors, to-do items and comments have no panes of their own yet: the project model,
  // which the reader fills as well, is where they live and what the writer saves.
  void AddMediaFile(const std::string&) override {}
  void AddCursorFile(const std::string&) override {}
  void AddToDoItem(const std::string&, bool) override {}
  void SetCommentsText(const std::string&) override {}
  std::string CommentsText() const override;
  void RefreshProperties() override;
  void ExpandProjectRoot() override;
  void ResetExplorer() override;
  void RebaseExplorer(const std::string& folder) override;
  void RenameInExplorer(const std::string& oldPath, const std::string& newPath) override;

 private:
  ProjectModel& project_;
  CWorkSpaceBar& explorer_;
  CWorkSpaceBar2& properties_;
};

}  // namespace ordwell::gui
