/*
 * Carries out the project commands: opening, closing, saving, creating, and adding, locating or
 * removing files. Each command keeps three things in step: the file list in project_, the items of
 * tree_, and the open documents; views_ is told once the tree has changed. Replacing a project
 * runs in a fixed order: ConfirmCloseProject may stop it, CloseProjectViews empties the tree and
 * resets the model, and only then is new content put in. Reading and writing go through
 * ProjectServices made by Services(), which routes the reader's calls back into this session.
 */
#include "core/project/ProjectSession.h"

#include "core/app/EditorSettings.h"
#include "core/app/Environment.h"
#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/build/SourceAssembly.h"
#include "core/project/DocumentHost.h"
#include "core/project/ProjectLifecycle.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectWriter.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/Process.h"

namespace ordwell {
namespace {
const char* const kIncludedSourceFileText = "Rem ***** Included Source File *****\r\n";
}  // namespace

// The project, settings, documents, views and chooser are held by reference or pointer, so they
// must outlive the session. The services come as a function, so each use gets a freshly built set.
ProjectSession::ProjectSession(ProjectModel& project, EditorSettings& settings,
                               std::function<ProjectServices()> services, DocumentHost& documents, SessionViews& views,
                               PathChooser& chooser, std::string fileDialogFolder, std::string locateFolder)
    : project_(project),
      settings_(settings),
      services_(std::move(services)),
      documents_(documents),
      views_(views),
      chooser_(&chooser),
      tree_(project),
      fileDialogFolder_(std::move(fileDialogFolder)),
      locateFolder_(std::move(locateFolder)) {}

// Puts the session's own views and documents over whatever the function supplied, so files found
// by ReadProject land in tree_. The result is a new object each time; callers that pass it on by
// reference keep it in a local variable.
ProjectServices ProjectSession::Services() {
  ProjectServices services = services_();
  services.views = &readerViews_;
  services.documents = &documents_;
  return services;
}

// Only the tree, the properties and the root expansion are passed on. Media, cursors, to-do items
// and comments need nothing here because the reader stores them in the model itself, and
// CommentsText takes the comments back from there.
void ProjectSession::ReaderViews::AddToProjectTree(const std::string& path) { session_.AddToTree(path); }
void ProjectSession::ReaderViews::AddMediaFile(const std::string&) {}
void ProjectSession::ReaderViews::AddCursorFile(const std::string&) {}
void ProjectSession::ReaderViews::AddToDoItem(const std::string&, bool) {}
void ProjectSession::ReaderViews::SetCommentsText(const std::string&) {}
std::string ProjectSession::ReaderViews::CommentsText() const { return JoinCrLf(session_.project_.comments()); }
void ProjectSession::ReaderViews::RefreshProperties() { session_.views_.RefreshProperties(); }
void ProjectSession::ReaderViews::ExpandProjectRoot() { session_.views_.ExpandProjectRoot(); }

void ProjectSession::AddToTree(const std::string& path) {
  tree_.Add(path);
  views_.ProjectTreeChanged();
}

bool ProjectSession::ValidIndex(int index) const {
  return index >= 0 && index < static_cast<int>(tree_.items().size());
}

// True means the caller may go on and discard the project: nothing was modified, the user answered
// No, or everything was saved. An unsaved document is enough to raise the question even when the
// project itself is unchanged.
bool ProjectSession::ConfirmCloseProject() {
  bool anyModified = project_.modified();
  for (const SourceDocument* document : documents_.OpenSourceDocuments()) anyModified |= document->IsModified();
  if (!anyModified) return true;
  ProjectServices services = Services();
  const auto answer = services.prompter.Ask("Save changes before closing the open project?", PromptIcon::Question,
                                            PromptButtons::YesNoCancel);
  if (answer == PromptAnswer::Cancel) return false;
  if (answer == PromptAnswer::No) return true;
  // Work that could not be saved keeps the project open.
  const bool documentsSaved = SaveProjectDocuments(project_, &documents_);
  // SaveProject stands first so that it runs even when a document could not be saved; the other
  // way round, && would skip it.
  return SaveProject() && documentsSaved;
}

// The views hear of the closing while the project and tree are still filled, and the properties
// are refreshed only after the reset, so they show the new values.
void ProjectSession::CloseProjectViews() {
  views_.ProjectClosing();
  tree_.Clear();
  views_.ProjectTreeChanged();
  ResetProject(project_, settings_, services_().tempFolder);
  views_.RefreshProperties();
}

// The startup setting decides whether the last project is tracked at all; otherwise the stored
// path stays as it was.
void ProjectSession::SetLastProject(const std::string& path) {
  if (UpdatesLastProject(settings_.OnStartup)) settings_.LastProject = path;
}

// Call this once the project's directory is final, since the folder for locating files is taken
// from it.
void ProjectSession::AfterProjectChanged() {
  locateFolder_ = project_.directory;
  tree_.Rebase();
  views_.ProjectTreeChanged();
  views_.ProjectChanged();
}

void ProjectSession::OpenProject(const std::string& path) {
  // Only a file that exists but can't be both read and written leads to the offer. A missing file
  // goes on to ReadProject, which reports it. Choosing Cancel returns before anything of the open
  // project is touched.
  if (platform::FileExists(path) && !platform::CanAccess(path, platform::Access::ReadWrite)) {
    const std::string pkexec = platform::FindOnPath("pkexec");
    switch (OfferElevatedRestart(Services().prompter, !pkexec.empty())) {
      case ElevationChoice::Restart:
        views_.CloseForRestart();
        platform::StartDetached(pkexec, {platform::ProgramPath(), path});
        return;
      case ElevationChoice::Cancel: return;
      case ElevationChoice::OpenAnyway: break;
    }
  }
  if (!ConfirmCloseProject()) return;
  CloseProjectViews();
  SetLastProject(path);
  ReadIntoEmptyProject(path);
  views_.ProjectFileUsed(path);
}

// Expects a model that is already reset. The modified mark is cleared whether or not the read
// succeeded, because filling the model is not an edit by the user.
bool ProjectSession::ReadIntoEmptyProject(const std::string& path) {
  fileDialogFolder_ = DirectoryOf(path);
  ProjectServices services = Services();
  const bool read = ReadProject(project_, path, services);
  project_.ClearModified();
  AfterProjectChanged();
  return read;
}

// Skips the save question and the reset that OpenProject does, so it may be used only while no
// project is open.
bool ProjectSession::OpenCommandLineProject(const std::string& path) {
  SetLastProject(path);
  return ReadIntoEmptyProject(path);
}

void ProjectSession::OpenProjectWithDialog() {
  const std::string path = chooser_->ChooseProjectToOpen(fileDialogFolder_);
  if (!path.empty()) OpenProject(path);
}

void ProjectSession::OpenAnyWithDialog() {
  const std::string path = chooser_->ChooseFileToOpen(fileDialogFolder_);
  if (path.empty()) return;
  // The ending is compared without regard to case, so demo.qxpro and DEMO.QXPRO both open as
  // projects; other files open as source documents.
  if (EndsWithNoCase(path, "QXPRO"))
    OpenProject(path);
  else
    documents_.OpenSourceDocument(path);
}

bool ProjectSession::WriteAndRemember() {
  ProjectServices services = Services();
  if (!WriteProject(project_, false, services)) return false;  // the project stays marked as changed
  project_.ClearModified();
  views_.ProjectFileUsed(project_.filePath);
  return true;
}

bool ProjectSession::SaveProject() {
  // A project without a path yet goes through the dialog. Cancelling that gives false, which in
  // turn makes ConfirmCloseProject keep the project open.
  if (project_.filePath.empty()) return SaveProjectAs();
  return WriteAndRemember();
}

void ProjectSession::SaveAll() {
  SaveProjectDocuments(project_, &documents_);
  SaveProject();
}

// Copies the planned files first, then moves the model to the new folder and writes it. The plan
// and the executable's relative path both rely on the old directory, so project_.directory changes
// only after them.
bool ProjectSession::SaveProjectAs() {
  const std::string chosen = chooser_->ChooseProjectToSave(fileDialogFolder_);
  if (chosen.empty()) return false;
  const std::string path = ProjectPathForSaveAs(chosen);
  const std::string folder = DirectoryOf(path);
  // The prompter is a reference inside the services, so it stays usable after the temporary
  // ProjectServices is gone.
  Prompter& prompter = Services().prompter;

  for (const ProjectCopy& copy : PlanSaveAsCopies(project_, folder)) {
    std::string error;
    const std::string copyFolder = DirectoryOf(copy.to);
    // Drops the last character, the separator: /home/me/New/ is created as /home/me/New.
    if (!platform::MakeDirectories(copyFolder.substr(0, copyFolder.size() - 1)) ||
        !platform::CopyFile(copy.from, copy.to, kCopiedFileRules, &error)) {
      // The project keeps pointing at the file that exists.
      prompter.Tell("Could not copy " + copy.from + " to " + copy.to + (error.empty() ? "" : ": " + error),
                    PromptIcon::Error);
      continue;
    }
    // Media files have no tree item or document, so only their path in the project changes. A
    // source file is changed in all three places, looked up by its old path each time.
    if (copy.media) {
      project_.SetMediaPath(project_.FindMedia(copy.from), copy.to);
      continue;
    }
    documents_.MoveSourceDocument(copy.from, copy.to);
    project_.SetFilePath(project_.FindFile(copy.from), copy.to);
    tree_.Rename(copy.from, copy.to);
  }

  SetLastProject(path);
  // Made relative to the old folder before the directory is replaced, so an executable inside the
  // project moves along with it.
  project_.executable = RelativeToProject(project_.executable, project_.directory);
  const std::string fileName = FileNameOf(path);
  // Demo.qxpro gives the name Demo. Without a dot, rfind returns npos and the whole name is kept.
  project_.name = fileName.substr(0, fileName.rfind('.'));
  project_.directory = folder;
  project_.filePath = path;
  fileDialogFolder_ = folder;
  ProjectServices services = Services();
  const bool written = WriteProject(project_, false, services);
  // Runs even when the write failed, because the model already points at the new folder. The
  // project then stays marked as modified, so it can be saved again.
  AfterProjectChanged();
  if (!written) return false;
  project_.ClearModified();
  views_.ProjectFileUsed(path);
  return true;
}

bool ProjectSession::SaveDocumentAs(SourceDocument& document) {
  // Saving a document under another name may rename a project file, and the user expects to be
  // asked about the project afterwards whatever they chose.
  project_.MarkModified();
  const std::string folder = DirectoryOf(document.Path());
  // The dialog starts beside the document only if it has a file outside the temporary folder;
  // otherwise it starts in the Projects folder.
  const bool beside = document.HasFile() && folder != Services().tempFolder;
  const std::string start = beside ? folder : settings_.QXPLocation + "Projects/";
  const std::string name = document.HasFile() ? FileNameOf(document.Path()) : std::string();
  // The pause covers both the dialog and the save, so the document's own write isn't taken for an
  // outside change. Keep the code up to the matching call free of early returns, or the check
  // stays off.
  document.PauseOutsideChangeCheck(true);
  std::string path = chooser_->ChooseDocumentToSave(start, name);
  // The extension is added only to a name without a dot: level becomes level.qxa, while level.txt
  // stays.
  if (!path.empty() && !EndsWithNoCase(path, ".qxa") && FileNameOf(path).find('.') == std::string::npos) path += ".qxa";
  const bool saved = !path.empty() && document.SaveAs(path);
  document.PauseOutsideChangeCheck(false);
  return saved;
}

// Returns true only when the new file is on disk. The text is converted from UTF-8 to code page
// 1252 before writing, and an existing file is replaced only if PrepareOverwrite agrees.
bool ProjectSession::CreateNewSourceFile(const std::string& path) {
  Prompter& prompter = Services().prompter;
  if (platform::FileExists(path) && !PrepareOverwrite(path, prompter)) return false;
  std::string error;
  if (platform::WriteFileAtomic(path, Cp1252FromUtf8(NewSourceFileText(project_.name, CreatedDateText())), &error))
    return true;
  prompter.Tell("Editor could not create the file " + path + ": " + error, PromptIcon::Error);
  return false;
}

void ProjectSession::AddMainFile(const std::string& path) {
  project_.AddFile({path, -4});  // opens below the four header lines
  AddToTree(path);
  documents_.OpenSourceDocument(path);
}

// Lists the includes named in the settings without opening them. One that the project already has
// is skipped, so calling this again adds no duplicates.
void ProjectSession::AddStickyIncludes() {
  for (const std::string& include : SplitSettingsList(settings_.StickyIncludes)) {
    if (project_.FindFile(include) >= 0) continue;
    project_.AddFile({include, 0});
    AddToTree(include);
  }
}

void ProjectSession::NewProject() {
  const NewProjectChoice request = chooser_->AskNewProject();
  if (request.outcome == NewProjectChoice::Outcome::Cancel) return;
  NewProject(request);
}

// Uses the Skip outcome, which takes the same path as skipping the new-project dialog.
void ProjectSession::NewBlankProject() {
  NewProjectChoice blank;
  blank.outcome = NewProjectChoice::Outcome::Skip;
  NewProject(blank);
}

void ProjectSession::NewProject(const NewProjectChoice& request) {
  if (!ConfirmCloseProject()) return;
  // ReadProject closes the documents when a project is opened, but nothing is read here, so it has
  // to be done directly.
  documents_.CloseAllSourceDocuments();
  CloseProjectViews();

  if (request.outcome == NewProjectChoice::Outcome::Create) {
    project_.name = request.name;
    project_.appTitle = request.name;
    project_.directory = request.folder;
    // The folder must end with a separator: /home/me/Demo/ and the name Demo give
    // /home/me/Demo/Demo.qxpro.
    project_.filePath = request.folder + request.name + ".qxpro";
    fileDialogFolder_ = request.folder;
    std::string main;
    if (!request.templatePath.empty()) {
      // The copied template keeps its own file name, whereas a generated main file is named after
      // the project.
      main = request.folder + FileNameOf(request.templatePath);
      Prompter& prompter = Services().prompter;
      if (platform::FileExists(main) && !PrepareOverwrite(main, prompter)) return;
      std::string error;
      if (!platform::CopyFile(request.templatePath, main, kSourceFileRules, &error)) {
        prompter.Tell("Editor could not copy the template " + request.templatePath + ": " + error, PromptIcon::Error);
        return;
      }
    } else {
      main = request.folder + request.name + ".qxa";
      if (!CreateNewSourceFile(main)) return;
    }
    AddMainFile(main);
    if (request.addStickyIncludes) AddStickyIncludes();
    // The path is remembered for the next start only once the project file has really been
    // written.
    if (WriteAndRemember()) SetLastProject(project_.filePath);
  } else {
    // A blank project uses the directory left by the reset and writes only the source file, not a
    // project file.
    const std::string main = project_.directory + "Untitled1.qxa";
    if (CreateNewSourceFile(main)) AddMainFile(main);
    project_.ClearModified();  // nothing of the user's is in it yet
  }
  AfterProjectChanged();
}

void ProjectSession::AddNewFile() {
  const std::string path = chooser_->ChooseNewSourceFile(fileDialogFolder_);
  if (path.empty()) return;
  if (!platform::WriteFileAtomic(path, kIncludedSourceFileText)) {
    Services().prompter.Tell("Editor could not create the file " + path +
                                 " for writing.\n\nIf you are using Windows Vista then you may need to run Halcyte "
                                 "Editor with administrative permissions",
                             PromptIcon::Warning);
    return;
  }
  // The caret goes to the line after the header when the file opens.
  if (project_.FindFile(path) < 0) project_.AddFile({path, -1});
  AddToTree(path);
  documents_.OpenSourceDocument(path);
}

void ProjectSession::ImportExistingFile() {
  const std::string path = chooser_->ChooseSourceFile("Import Existing File", fileDialogFolder_);
  if (path.empty()) return;
  fileDialogFolder_ = DirectoryOf(path);
  // A file the project already lists is opened, not listed twice.
  if (project_.FindFile(path) < 0) project_.AddFile({path, 0});
  AddToTree(path);
  documents_.OpenSourceDocument(path);
}

void ProjectSession::OpenAllFiles() {
  // Opening may drop missing files from the list, so walk a copy.
  const std::vector<ProjectFile> files = project_.files();
  for (const ProjectFile& file : files) OpenProjectFile(file.path);
}

// A document open under this path counts as present even if its file is gone from disk, so the
// question comes only when there is neither. Paths are compared in absolute form.
void ProjectSession::OpenProjectFile(const std::string& path) {
  const std::string full = AbsoluteForm(path, project_.directory);
  bool open = false;
  for (const SourceDocument* document : documents_.OpenSourceDocuments()) open |= document->Path() == full;
  if (!open && !platform::FileExists(full)) {
    const auto answer =
        Services().prompter.Ask("The file " + full + " does not exist, do you wish to remove it from your project?",
                                PromptIcon::Question, PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes) return;
    // The entry goes from both the project and the tree, otherwise the two lists would disagree.
    project_.RemoveFile(full);
    tree_.Remove(full);
    views_.ProjectTreeChanged();
    return;
  }
  documents_.OpenSourceDocument(full);
}

void ProjectSession::SetAsMainFile(int index) {
  if (!ValidIndex(index)) return;
  tree_.MarkMain(index);
  // The index counts tree items, not project files, so it is translated through the full path.
  project_.SetMainFile(project_.FindFile(tree_.FullPath(index)));
  views_.ProjectTreeChanged();
}

void ProjectSession::RemoveFromProject(int index) {
  if (!ValidIndex(index)) return;
  const std::string text = tree_.items()[static_cast<std::size_t>(index)].text;
  const auto answer =
      Services().prompter.Ask("Are you sure you want to remove the source file named " + FileNameOf(text),
                              PromptIcon::Question, PromptButtons::YesNo);
  if (answer != PromptAnswer::Yes) return;
  // Taken before RemoveAt, after which the index no longer refers to this file.
  const std::string full = tree_.FullPath(index);
  // Its document closes without a save question: the user has just said the file goes.
  documents_.CloseSourceDocument(full);
  project_.RemoveFile(full);
  tree_.RemoveAt(index);
  views_.ProjectTreeChanged();
}

void ProjectSession::LocateFile(int index) {
  if (!ValidIndex(index)) return;
  const std::string chosen = chooser_->ChooseSourceFile("Locate File", locateFolder_);
  if (chosen.empty()) return;
  // The old path has to be read before its item is removed, since the project entry is found by it
  // below.
  const std::string missing = tree_.FullPath(index);
  tree_.RemoveAt(index);
  locateFolder_ = DirectoryOf(chosen);
  // The located file takes the missing one's place in the project, so it is there next time too.
  const int entry = project_.FindFile(missing);
  if (project_.FindFile(chosen) >= 0)
    project_.RemoveFile(missing);  // already listed: the missing entry just goes
  else if (entry >= 0)
    project_.SetFilePath(entry, chosen);
  else
    project_.AddFile({chosen, 0});
  tree_.Add(chosen);
  // The removed item may have been the main file, so the mark is set again once the located file
  // is in the tree.
  tree_.ReMarkMain();
  views_.ProjectTreeChanged();
  documents_.OpenSourceDocument(chosen);
}

// Changes only the tree item; the path in the project's own list is not touched here.
void ProjectSession::RenameFile(const std::string& oldPath, const std::string& newPath) {
  tree_.Rename(oldPath, newPath);
  views_.ProjectTreeChanged();
}

}  // namespace ordwell
