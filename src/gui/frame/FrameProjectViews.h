#pragma once
// The main window as the project session sees it: the explorer, the properties pane, the media,
// cursor and to-do panes, the title, the recent-file list, and the builds and analysis that let go
// of a closed project.
#include "core/project/ProjectSession.h"

namespace ordwell::gui {

class App;
class MainFrame;

class FrameProjectViews : public SessionViews {
 public:
  FrameProjectViews(App& app, MainFrame& frame) : app_(app), frame_(frame) {}

  void ProjectTreeChanged() override;
  void ExpandProjectRoot() override;
  void RefreshProperties() override;
  void ProjectClosing() override;
  void ProjectChanged() override;
  void ProjectFileUsed(const std::string& path) override;
  void CloseForRestart() override;

 private:
  void ShowProjectLists();

  App& app_;
  MainFrame& frame_;
};

}  // namespace ordwell::gui
