/*
 * Carries the project session's notifications to the panes and services of the main window.
 * Closing stops the parser and empties what was built from the project; changing fills the panes
 * from the model and lets the parser work again, so a close followed by a change moves the window
 * from one project to the next.
 */
#include "gui/frame/FrameProjectViews.h"

#include "core/analysis/SemanticParser.h"
#include "core/build/CompilerDriver.h"
#include "core/project/ProjectModel.h"
#include "core/text/TextLines.h"
#include "gui/analysis/ClassView.h"
#include "gui/build/BuildCommands.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"
#include "gui/panes/CursorBar.h"
#include "gui/panes/MediaBar.h"
#include "gui/panes/ToDoWindow.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/CWorkSpaceBar2.h"

namespace ordwell::gui {

void FrameProjectViews::ProjectTreeChanged() { frame_.explorer().Refresh(); }
void FrameProjectViews::ExpandProjectRoot() { frame_.explorer().ExpandRoot(); }
void FrameProjectViews::RefreshProperties() { frame_.properties().ReloadFromProject(); }

void FrameProjectViews::ProjectClosing() {
  frame_.documents().returnStack().clear();
  frame_.buildCommands().driver().ForgetBuilds();
  // The abort flag goes up before the code items are cleared; ProjectChanged lowers it again.
  frame_.parser().SetAbort(true);
  frame_.parser().ClearCodeItems();
  frame_.classView().DeleteAllItems();
  frame_.explorer().Reset();
  frame_.mediaBar().Clear();
  frame_.cursorBar().Clear();
  frame_.toDoWindow().Clear();
}

void FrameProjectViews::ProjectChanged() {
  const ProjectModel& project = app_.project();
  // A project that has no file yet is rooted at its directory instead.
  frame_.explorer().SetRoot(project.name, project.filePath.empty() ? project.directory : project.filePath);
  frame_.properties().ReloadFromProject();
  ShowProjectLists();
  frame_.SetProjectTitle(project.name);
  frame_.parser().SetAbort(false);
}

// The reader fills the model; the list panes show it again whole, so display names follow a new folder.
void FrameProjectViews::ShowProjectLists() {
  const ProjectModel& project = app_.project();
  MediaBar& media = frame_.mediaBar();
  CursorBar& cursors = frame_.cursorBar();
  ToDoWindow& toDo = frame_.toDoWindow();
  media.Clear();
  cursors.Clear();
  toDo.Clear();
  for (const std::string& path : project.media()) media.AddItem(path);
  for (const std::string& path : project.cursors()) cursors.AddItem(path);
  // The first character of an entry is its flag and the rest its text: "1Draw map" adds "Draw map"
  // with true, "0Draw map" adds it with false. An empty entry has no first character to read and
  // is skipped.
  for (const std::string& entry : project.toDo())
    if (!entry.empty()) toDo.AddItem(entry.substr(1), entry[0] == '1');
  toDo.SetCommentsText(JoinCrLf(project.comments()));
  media.UpdateCommandStates();
  cursors.UpdateCommandStates();
  toDo.UpdateCommandStates();
}

void FrameProjectViews::ProjectFileUsed(const std::string& path) { app_.AddToRecentFileList(path); }
void FrameProjectViews::CloseForRestart() { frame_.close(); }

}  // namespace ordwell::gui
