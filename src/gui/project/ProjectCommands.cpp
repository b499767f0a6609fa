/*
 * Carries out the project commands on the one ProjectModel held by the App, which is emptied and
 * refilled rather than replaced. Switching projects follows a fixed order: ask about unsaved work,
 * clear the views and the model, fill the model, then let AfterProjectChanged bring panes, title
 * and parser up to date. Saving clears the modified flag only after the project was written, so a
 * failed save still triggers the close question later. File choosers and the new-project dialog
 * are function members that the commands call when needed.
 */
#include "gui/project/ProjectCommands.h"

#include <QFileDialog>

#include "core/analysis/SemanticParser.h"
#include "core/app/Environment.h"
#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/build/CompilerDriver.h"
#include "core/build/SourceAssembly.h"
#include "core/project/ProjectLifecycle.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectWriter.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "gui/analysis/ClassView.h"
#include "gui/app/App.h"
#include "gui/app/QtText.h"
#include "gui/build/BuildCommands.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/ProjectPanes.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Process.h"

namespace ordwell::gui {
namespace {
const char* const kProjectFilter = "Editor Project Files (*.qxpro)";
const char* const kAnyFilter =
    "Supported Files (*.qxpro *.qxa);;Editor Project Files (*.qxpro);;Editor Source Files (*.qxa)";
}  // namespace

ProjectCommands::ProjectCommands(App& app, MainFrame& frame, DocumentManager& documents, QObject* parent)
    : QObject(parent), app_(app), frame_(frame), documents_(documents) {
  // These defaults open modal Qt dialogs over the main window. askNewProject gets no default here,
  // and NewProject copes with it being unset.
  chooseProjectToOpen = [this](const QString& folder) {
    return QFileDialog::getOpenFileName(&frame_, "Open Project", folder, kProjectFilter);
  };
  chooseFileToOpen = [this](const QString& folder) {
    return QFileDialog::getOpenFileName(&frame_, "Open", folder, kAnyFilter);
  };
  chooseProjectToSave = [this](const QString& folder) {
    return QFileDialog::getSaveFileName(&frame_, "Save Project As", folder, kProjectFilter);
  };
}

// Returns true when the caller may discard the open project: nothing was changed, the user chose
// No, or everything was saved. Cancel and a failed save return false, and the caller must then
// stop.
bool ProjectCommands::ConfirmCloseProject() {
  bool anyModified = app_.project.modified;
  // Unsaved documents count as well, even when the project itself is unchanged.
  for (const SourceDocument* document : documents_.OpenSourceDocuments()) anyModified |= document->IsModified();
  if (!anyModified) return true;
  const auto answer = app_.prompter.Ask("Save changes before closing the open project?", PromptIcon::Question,
                                        PromptButtons::YesNoCancel);
  if (answer == PromptAnswer::Cancel) return false;
  if (answer == PromptAnswer::No) return true;
  // Work that could not be saved keeps the project open.
  const bool documentsSaved = SaveProjectDocuments(app_.project, &documents_);
  // SaveProject stands first so that it runs even if a document failed to save; with the operands
  // swapped, the project would be skipped in that case.
  return SaveProject() && documentsSaved;
}

// Does not ask about unsaved work, so ConfirmCloseProject has to come first. The parser is told to
// abort before its items are cleared, and the abort flag stays set until AfterProjectChanged lifts
// it.
void ProjectCommands::CloseProjectViews() {
  documents_.returnStack().clear();
  frame_.buildCommands().driver().ForgetBuilds();
  frame_.parser().SetAbort(true);
  frame_.parser().ClearCodeItems();
  frame_.classView().DeleteAllItems();
  if (panes_) panes_->ResetExplorer();
  // The explorer is reset before the model and the properties after it, because the properties
  // pane reads its values from the emptied model.
  ResetProject(app_.project, app_.settings, app_.paths().tempFolder);
  if (panes_) panes_->RefreshProperties();
}

// The startup setting decides whether the path is remembered at all; otherwise LastProject keeps
// its old value.
void ProjectCommands::SetLastProject(const std::string& path) {
  if (UpdatesLastProject(app_.settings.OnStartup)) app_.settings.LastProject = path;
}

// Call this once the model has its final directory and name, since both are copied out here. It
// also lets the parser run again after CloseProjectViews stopped it.
void ProjectCommands::AfterProjectChanged() {
  if (panes_) {
    panes_->RebaseExplorer(app_.project.directory);
    panes_->RefreshProperties();
  }
  frame_.SetProjectTitle(app_.project.name);
  frame_.parser().SetAbort(false);
}

// Opens a project in place of the current one. Until the close question is answered nothing has
// been changed, so each early return before it other than the restart leaves the current project
// as it was.
void ProjectCommands::OpenProject(const std::string& path) {
  if (platform::FileExists(path) && !CanAccess(path, 2)) {
    const std::string pkexec = platform::FindOnPath("pkexec");
    // The prompt is told whether pkexec was found, since a restart with higher rights depends on
    // it.
    switch (OfferElevatedRestart(app_.prompter, !pkexec.empty())) {
      case ElevationChoice::Restart:
        frame_.close();
        // The new process receives the project path as its argument, so this one does not go on to
        // open it.
        platform::StartDetached(pkexec, {platform::ProgramPath(), path});
        return;
      case ElevationChoice::Cancel:
        return;
      case ElevationChoice::OpenAnyway:
        break;
    }
  }
  if (!ConfirmCloseProject()) return;
  CloseProjectViews();
  SetLastProject(path);
  ReadIntoEmptyProject(path);
  app_.AddToRecentFileList(path);
}

// The model must already be empty. The views are refreshed even if reading fails, so they show
// whatever the model then holds; the result tells the caller which case it was.
bool ProjectCommands::ReadIntoEmptyProject(const std::string& path) {
  frame_.SetFileDialogFolder(DirectoryOf(path));
  ProjectServices services = app_.Services();
  const bool read = ReadProject(app_.project, path, services);
  // Filling the model is not a user's change, so the project starts out unmodified.
  app_.project.modified = false;
  AfterProjectChanged();
  return read;
}

void ProjectCommands::OpenProjectDialog() {
  const QString path = chooseProjectToOpen(Q(frame_.fileDialogFolder()));
  if (!path.isEmpty()) OpenProject(S(path));
}

void ProjectCommands::OpenAnyDialog() {
  const QString path = chooseFileToOpen(Q(frame_.fileDialogFolder()));
  if (path.isEmpty()) return;
  // Only the ending decides, whatever its case: "Game.QXPRO" is opened as a project, "main.qxa" as
  // a document.
  if (EndsWithNoCase(S(path), "QXPRO"))
    OpenProject(S(path));
  else
    documents_.OpenPath(S(path));
}

// A project without a file path has not been given a place yet and goes through Save As;
// cancelling there returns false.
bool ProjectCommands::SaveProject() {
  if (app_.project.filePath.empty()) return SaveProjectAs();
  ProjectServices services = app_.Services();
  if (!WriteProject(app_.project, false, services)) return false;  // the project stays marked as changed
  app_.project.modified = false;
  app_.AddToRecentFileList(app_.project.filePath);
  return true;
}

// The project is saved even if some documents could not be.
void ProjectCommands::SaveAll() {
  SaveProjectDocuments(app_.project, &documents_);
  SaveProject();
}

// Copies the project's files to the new folder, points the model at the copies and writes the
// project file there. Cancelling the file dialog returns false before anything is touched.
bool ProjectCommands::SaveProjectAs() {
  const QString chosen = chooseProjectToSave(Q(frame_.fileDialogFolder()));
  if (chosen.isEmpty()) return false;
  const std::string path = ProjectPathForSaveAs(S(chosen));
  const std::string folder = DirectoryOf(path);
  ProjectModel& project = app_.project;

  // The copies are planned while the model still holds the old directory and paths. One failed
  // copy is reported and skipped, and the rest go on.
  for (const ProjectCopy& copy : PlanSaveAsCopies(project, folder)) {
    std::string error;
    // DirectoryOf ends with a slash, which is cut off for MakeDirectories: "/new/inc/" has 9
    // characters, and the first 8 give "/new/inc".
    if (!platform::MakeDirectories(DirectoryOf(copy.to).substr(0, DirectoryOf(copy.to).size() - 1)) ||
        !platform::CopyFile(copy.from, copy.to, kCopiedFileRules, &error)) {
      // The project keeps pointing at the file that exists.
      app_.prompter.Tell("Could not copy " + copy.from + " to " + copy.to + (error.empty() ? "" : ": " + error),
                         PromptIcon::Error);
      continue;
    }
    if (copy.media) {
      project.SetMediaPath(project.FindMedia(copy.from), copy.to);
      continue;
    }
    // Editors showing the old file are moved to the copy too, so that document and project keep
    // naming the same path.
    for (ChildFrame* open : documents_.Frames())
      if (open->doc()->path() == copy.from) open->doc()->SetPath(copy.to);
    project.SetFilePath(project.FindFile(copy.from), copy.to);
    if (panes_) panes_->RenameInExplorer(copy.from, copy.to);
  }

  SetLastProject(path);
  // Has to run before project.directory is replaced below, because the path is made relative to
  // the old directory.
  project.executable = RelativeToProject(project.executable, project.directory);
  const std::string fileName = FileNameOf(path);
  // Cuts at the last dot only, so "Game.v2.qxpro" gives the name "Game.v2".
  project.name = fileName.substr(0, fileName.rfind('.'));
  project.directory = folder;
  project.filePath = path;
  frame_.SetFileDialogFolder(folder);
  ProjectServices services = app_.Services();
  const bool written = WriteProject(project, false, services);
  // Runs even after a failed write, because the model already carries the new name and directory.
  // The modified flag is then left as it is.
  AfterProjectChanged();
  if (!written) return false;
  project.modified = false;
  app_.AddToRecentFileList(path);
  return true;
}

// An existing file is replaced only if PrepareOverwrite agrees. False means no new file was
// written, and callers must not add the path to the project.
bool ProjectCommands::CreateNewSourceFile(const std::string& path) {
  if (platform::FileExists(path) && !PrepareOverwrite(path, app_.prompter)) return false;
  std::string error;
  // The text is converted from UTF-8 to Windows-1252 before it goes to disk.
  if (platform::WriteFileAtomic(path, Cp1252FromUtf8(NewSourceFileText(app_.project.name, CreatedDateText())), &error))
    return true;
  app_.prompter.Tell("Editor could not create the file " + path + ": " + error, PromptIcon::Error);
  return false;
}

void ProjectCommands::AddMainFile(const std::string& path) {
  app_.project.AddFile({path, -4});  // opens below the four header lines
  if (panes_) panes_->AddToProjectTree(path);
  documents_.OpenPath(path);
}

// Expects the main file to be in the project already, so that it comes before the includes. An
// include the project already lists is skipped, which also covers duplicates within the setting.
void ProjectCommands::AddStickyIncludes() {
  for (const std::string& include : SplitSettingsList(app_.settings.StickyIncludes)) {
    if (app_.project.FindFile(include) >= 0) continue;
    app_.project.AddFile({include, 0});
    if (panes_) panes_->AddToProjectTree(include);
  }
}

// Takes either a full request from the dialog or the short way to a blank project. The user can
// back out in the dialog or at the close question, both of which come before any document or view
// is closed.
void ProjectCommands::NewProject() {
  NewProjectChoice request;
  if (app_.startupNewProject) {
    // The flag works once: the next New command asks through the dialog again.
    app_.startupNewProject = false;
    request.outcome = NewProjectChoice::Outcome::Skip;
  } else {
    // Without a dialog function the default-constructed choice decides which way is taken.
    request = askNewProject ? askNewProject() : NewProjectChoice{};
    if (request.outcome == NewProjectChoice::Outcome::Cancel) return;
  }
  if (!ConfirmCloseProject()) return;
  documents_.CloseAllSourceDocuments();
  CloseProjectViews();

  ProjectModel& project = app_.project;
  if (request.outcome == NewProjectChoice::Outcome::Create) {
    project.name = request.name;
    project.appTitle = request.name;
    project.directory = request.folder;
    // The folder must end with a slash: "/p/Game/" and "Game" give "/p/Game/Game.qxpro".
    project.filePath = request.folder + request.name + ".qxpro";
    frame_.SetFileDialogFolder(request.folder);
    std::string main;
    if (!request.templatePath.empty()) {
      // A template keeps its own file name in the new folder, so "/t/Menu.qxa" becomes "Menu.qxa"
      // there. Without a template the main file is named after the project.
      main = request.folder + FileNameOf(request.templatePath);
      if (platform::FileExists(main) && !PrepareOverwrite(main, app_.prompter)) return;
      std::string error;
      if (!platform::CopyFile(request.templatePath, main, kSourceFileRules, &error)) {
        app_.prompter.Tell("Editor could not copy the template " + request.templatePath + ": " + error, PromptIcon::Error);
        return;
      }
    } else {
      main = request.folder + request.name + ".qxa";
      if (!CreateNewSourceFile(main)) return;
    }
    AddMainFile(main);
    if (request.addStickyIncludes) AddStickyIncludes();
    ProjectServices services = app_.Services();
    // Only a project that reached the disk is marked unmodified and remembered as recent and last;
    // otherwise it stays in memory.
    if (WriteProject(project, false, services)) {
      project.modified = false;
      app_.AddToRecentFileList(project.filePath);
      SetLastProject(project.filePath);
    }
  } else {
    // Uses the directory the model has after CloseProjectViews, as there is no folder from a
    // request here.
    const std::string main = project.directory + "Untitled1.qxa";
    if (CreateNewSourceFile(main)) AddMainFile(main);
    // Cleared after the main file was added, so that adding it does not bring up the save question
    // on closing.
    project.modified = false;  // nothing of the user's is in it yet
  }
  AfterProjectChanged();
}

}  // namespace ordwell::gui
