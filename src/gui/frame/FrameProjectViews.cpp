#include "gui/frame/FrameProjectViews.h"

#include "core/analysis/SemanticParser.h"
#include "core/build/CompilerDriver.h"
#include "core/project/ProjectModel.h"
#include "gui/analysis/ClassView.h"
#include "gui/app/App.h"
#include "gui/build/BuildCommands.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/CWorkSpaceBar2.h"

namespace ordwell::gui {

void FrameProjectViews::ProjectTreeChanged() { frame_.explorer().Refresh(); }
void FrameProjectViews::ExpandProjectRoot() { frame_.explorer().ExpandRoot(); }
void FrameProjectViews::RefreshProperties() { frame_.properties().ReloadFromProject(); }

void FrameProjectViews::ProjectClosing() {
  frame_.documents().returnStack().clear();
  frame_.buildCommands().driver().ForgetBuilds();
  frame_.parser().SetAbort(true);
  frame_.parser().ClearCodeItems();
  frame_.classView().DeleteAllItems();
  frame_.explorer().Reset();
}

void FrameProjectViews::ProjectChanged() {
  const ProjectModel& project = app_.project;
  frame_.explorer().SetRoot(project.name, project.filePath.empty() ? project.directory : project.filePath);
  frame_.properties().ReloadFromProject();
  frame_.SetProjectTitle(project.name);
  frame_.parser().SetAbort(false);
}

void FrameProjectViews::ProjectFileUsed(const std::string& path) { app_.AddToRecentFileList(path); }
void FrameProjectViews::CloseForRestart() { frame_.close(); }

}  // namespace ordwell::gui
