#pragma once
// The project as the user works with it: new, open, save, save as with its copies, the close
// question, and adding, importing, removing, locating and marking its files. The session keeps the
// explorer's file list and the folders the file dialogs start in; it reaches the windows only
// through the interfaces below, so the same workflows run in tests without any window.
#include <functional>
#include <string>

#include "core/project/NewProjectChecks.h"
#include "core/project/ProjectServices.h"
#include "core/project/ProjectTree.h"
#include "core/project/ProjectViews.h"

namespace ordwell {

class DocumentHost;
class SourceDocument;
class ProjectModel;
struct EditorSettings;

// The questions of the workflows that a dialog answers; an empty path means cancelled.
class PathChooser {
 public:
  virtual ~PathChooser() = default;
  virtual NewProjectChoice AskNewProject() = 0;
  virtual std::string ChooseProjectToOpen(const std::string& folder) = 0;
  virtual std::string ChooseFileToOpen(const std::string& folder) = 0;  // a project or a source file
  virtual std::string ChooseProjectToSave(const std::string& folder) = 0;
  virtual std::string ChooseNewSourceFile(const std::string& folder) = 0;  // asks before replacing a file
  virtual std::string ChooseSourceFile(const std::string& title, const std::string& folder) = 0;
  // Save As of one document: the folder to start in and the name proposed (may be empty).
  virtual std::string ChooseDocumentToSave(const std::string& folder, const std::string& name) = 0;
};

// What the workflows and the project reader tell the windows.
class SessionViews {
 public:
  virtual ~SessionViews() = default;
  virtual void ProjectTreeChanged() = 0;  // the explorer redraws from the session's tree
  virtual void ExpandProjectRoot() = 0;
  virtual void RefreshProperties() = 0;
  virtual void ProjectClosing() = 0;  // builds, analysis and code view let go of the old project
  virtual void ProjectChanged() = 0;  // another project, name or folder: title, root, properties
  virtual void ProjectFileUsed(const std::string& path) = 0;  // joins the recent-file list
  virtual void CloseForRestart() = 0;                         // the window closes before an elevated copy starts
};

class ProjectSession {
 public:
  // services: what the project reader and writer get besides the session's views and documents.
  // fileDialogFolder: where the file dialogs start; locateFolder: where Locate File starts.
  ProjectSession(ProjectModel& project, EditorSettings& settings, std::function<ProjectServices()> services,
                 DocumentHost& documents, SessionViews& views, PathChooser& chooser, std::string fileDialogFolder,
                 std::string locateFolder);
  // Tests answer the dialogs themselves.
  void SetPathChooser(PathChooser& chooser) { chooser_ = &chooser; }
  ProjectSession(const ProjectSession&) = delete;
  ProjectSession& operator=(const ProjectSession&) = delete;

  ProjectModel& project() { return project_; }
  const ProjectTree& tree() const { return tree_; }
  // What the project reader and writer work with: the session's views, documents and settings.
  ProjectServices Services();

  // The folder the project and add-file dialogs start in; opening and importing move it.
  const std::string& fileDialogFolder() const { return fileDialogFolder_; }
  void SetFileDialogFolder(const std::string& folder) { fileDialogFolder_ = folder; }

  // Asks the save question when the project or one of its documents changed; false when the user
  // cancels or what should have been saved could not be.
  bool ConfirmCloseProject();
  void NewProject();
  // The blank project of start-up: no question, an untitled main file in the temporary folder.
  void NewBlankProject();
  void OpenProject(const std::string& path);
  // Reads a project into the empty model (start-up, and opening after the old one was closed).
  bool ReadIntoEmptyProject(const std::string& path);
  // The project named on the command line: read into the empty model and remembered as the last
  // project, so that "Load last loaded project" reopens a project the user opened from the desktop.
  bool OpenCommandLineProject(const std::string& path);
  void OpenProjectWithDialog();
  void OpenAnyWithDialog();  // a project, or a source file as a document
  bool SaveProject();
  bool SaveProjectAs();
  void SaveAll();
  // Save As of one document: asks for a name (beside its file, or in the projects folder for an
  // untitled document or one of the temporary folder) and saves there; false when cancelled or
  // not saved. While the dialog is open the document does not offer to reload its file, so what
  // the user typed stays.
  bool SaveDocumentAs(SourceDocument& document);

  void AddNewFile();
  void ImportExistingFile();
  void OpenAllFiles();
  // Activates the file's document or opens it; offers to drop a file that is gone.
  void OpenProjectFile(const std::string& path);
  // index: an item of tree().
  void SetAsMainFile(int index);
  void RemoveFromProject(int index);
  void LocateFile(int index);
  // A document was saved under a new name that is now the project file's path.
  void RenameFile(const std::string& oldPath, const std::string& newPath);

 private:
  // What the project reader tells the views: tree entries land in the session's tree. Media,
  // cursors, to-do items and comments live in the model, which the reader fills as well and the
  // writer saves; their panes show the model when the project has changed.
  class ReaderViews : public ProjectViews {
   public:
    explicit ReaderViews(ProjectSession& session) : session_(session) {}
    void AddToProjectTree(const std::string& path) override;
    void AddMediaFile(const std::string& path) override;
    void AddCursorFile(const std::string& path) override;
    void AddToDoItem(const std::string& text, bool done) override;
    void SetCommentsText(const std::string& text) override;
    std::string CommentsText() const override;
    void RefreshProperties() override;
    void ExpandProjectRoot() override;

   private:
    ProjectSession& session_;
  };

  void NewProject(const NewProjectChoice& request);
  void CloseProjectViews();
  void AfterProjectChanged();
  void SetLastProject(const std::string& path);
  bool WriteAndRemember();
  bool CreateNewSourceFile(const std::string& path);
  void AddMainFile(const std::string& path);
  void AddStickyIncludes();
  void AddToTree(const std::string& path);
  bool ValidIndex(int index) const;

  ProjectModel& project_;
  EditorSettings& settings_;
  std::function<ProjectServices()> services_;
  DocumentHost& documents_;
  SessionViews& views_;
  PathChooser* chooser_;
  ReaderViews readerViews_{*this};
  ProjectTree tree_;
  std::string fileDialogFolder_;
  std::string locateFolder_;
};

}  // namespace ordwell
