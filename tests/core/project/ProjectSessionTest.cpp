// The project workflows end to end on real files: new from a template, save, reopen, save as with
// its copies, the close question, and the explorer's add, import, remove, locate and main-file
// commands, with scripted dialogs and recorded documents and views.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "core/app/EditorSettings.h"
#include "core/project/DocumentHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectSession.h"
#include "core/support/TestSupport.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::ScratchFolder;
using test::ScriptedPrompter;

// Stands in for an editor document but saves to real files, so a test can read back what reached
// the disk. The public fields let a test set up unsaved typing, a missing file or a failing save.
struct FakeDocument : SourceDocument {
  std::string Path() const override { return path; }
  bool HasFile() const override { return hasFile; }
  // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path becomes the
  // title.
  std::string Title() const override { return path.substr(path.rfind('/') + 1); }
  bool IsModified() const override { return modified; }
  std::string Text() const override { return text; }
  std::vector<int> BreakpointRows() const override { return {}; }
  bool Save() override {
    modified = false;
    return platform::WriteFileAtomic(path, text);
  }
  bool SaveAs(const std::string& to) override {
    // A failed save returns before anything changes, so path and modified mark still describe the
    // old document.
    if (!saveWorks) return false;
    path = to;
    hasFile = true;
    return Save();
  }
  void PauseOutsideChangeCheck(bool paused) override { checkPaused = paused; }
  std::string path, text;
  bool modified = false, hasFile = true, saveWorks = true, checkPaused = false;
};

struct FakeDocuments : DocumentHost {
  void CloseAllSourceDocuments() override { open.clear(); }
  bool OpenSourceDocument(const std::string& path) override {
    // Each request is recorded, even for a path that is already open, so opened shows the calls
    // while open holds one document per path. The file is not read, so a new document's text stays
    // empty.
    opened.push_back(path);
    if (!Find(path)) {
      open.emplace_back();
      open.back().path = path;
    }
    return true;
  }
  void CloseSourceDocument(const std::string& path) override {
    // Closes without asking or saving, so unsaved typing in the document is dropped.
    std::erase_if(open, [&](const FakeDocument& d) { return d.path == path; });
  }
  void MoveSourceDocument(const std::string& from, const std::string& to) override {
    // Only the path changes; text and modified mark stay with the document, which keeps unsaved
    // typing alive across a project's Save As.
    if (FakeDocument* document = Find(from)) document->path = to;
  }
  std::vector<SourceDocument*> OpenSourceDocuments() override {
    std::vector<SourceDocument*> documents;
    for (FakeDocument& d : open) documents.push_back(&d);
    return documents;
  }
  FakeDocument* Find(const std::string& path) {
    for (FakeDocument& d : open)
      if (d.path == path) return &d;
    return nullptr;
  }
  // Appending to a deque leaves references to its elements valid, so pointers from Find survive
  // further openings. Erasing an element can invalidate them, so look a document up again after a
  // close.
  std::deque<FakeDocument> open;  // stable addresses
  std::vector<std::string> opened;
};

struct RecordingViews : SessionViews {
  void ProjectTreeChanged() override {}
  void ExpandProjectRoot() override {}
  void RefreshProperties() override {}
  void ProjectClosing() override { ++closings; }
  void ProjectChanged() override { ++changes; }
  void ProjectFileUsed(const std::string& path) override { recent.push_back(path); }
  void CloseForRestart() override {}
  int closings = 0, changes = 0;
  std::vector<std::string> recent;
};

// Answers each dialog with what the test put there, remembering the folder it started in.
struct ScriptedChooser : PathChooser {
  NewProjectChoice AskNewProject() override { return newProject; }
  std::string ChooseProjectToOpen(const std::string& folder) override { return Answer(folder); }
  std::string ChooseFileToOpen(const std::string& folder) override { return Answer(folder); }
  std::string ChooseProjectToSave(const std::string& folder) override { return Answer(folder); }
  std::string ChooseNewSourceFile(const std::string& folder) override { return Answer(folder); }
  std::string ChooseSourceFile(const std::string& title, const std::string& folder) override {
    titles.push_back(title);
    return Answer(folder);
  }
  std::string ChooseDocumentToSave(const std::string& folder, const std::string& name) override {
    proposedName = name;
    // Runs while the dialog would be on screen, which lets a test look at state that exists only
    // between the question and the answer.
    if (whileAsking) whileAsking();
    return Answer(folder);
  }
  std::string Answer(const std::string& folder) {
    // Every file dialog passes through here, so startedIn holds the folder of the latest one. An
    // empty path plays the part of a cancelled dialog.
    startedIn = folder;
    return path;
  }
  NewProjectChoice newProject;
  std::string path, startedIn, proposedName;
  std::vector<std::string> titles;
  std::function<void()> whileAsking;
};

// Gives each test its own scratch folder, settings, empty project and a session wired to the
// fakes. The tests call the session and then look at the project, the tree, the fakes and the
// files on disk.
class ProjectSessionTest : public ::testing::Test {
 protected:
  ProjectSessionTest()
      : settings(DefaultSettings(folder.path() + "install/")),
        session(
            project, settings,
            [this] {
              // Built anew on each call from the fixture's members, so the session asks its
              // questions through the prompter that the test scripts.
              return ProjectServices{settings, folder.path() + "tmp/", prompter};
            },
            documents, views, chooser, folder.path() + "install/Projects/", folder.path() + "program/") {
    // An untitled project keeps its main file here, so the folder has to exist before a blank
    // project is created.
    platform::MakeDirectories(folder.path() + "tmp");
    ResetProject(project, settings, folder.path() + "tmp/");
  }

  std::vector<std::string> TreeTexts() const {
    std::vector<std::string> texts;
    const ProjectTree& tree = session.tree();
    // Marks the main item within its text, so one list comparison checks names, order and main
    // mark together.
    for (std::size_t i = 0; i < tree.items().size(); ++i)
      texts.push_back(tree.items()[i].text + (static_cast<int>(i) == tree.mainIndex() ? " (main)" : ""));
    return texts;
  }

  // A project "pong" with a main file, an include in a subfolder and an include that is missing.
  void OpenPong() {
    main = folder.Write("pong/Main.qxa", "PRINT 1\r\n");
    input = folder.Write("pong/src/Input.qxa", "PRINT 2\r\n");
    // Only the path is made up here; no file is written, which is what makes this include missing.
    gone = folder.path() + "elsewhere/Gone.qxa";
    const std::string file =
        folder.Write("pong/pong.qxpro",
                     "project name=pong\r\nmain=Main.qxa\r\ninclude1=src\\Input.qxa\r\ninclude2=" + gone + "\r\n");
    // A failed ASSERT leaves only this helper, not the calling test, so later failures in a test
    // may start here.
    ASSERT_TRUE(session.ReadIntoEmptyProject(file));
    // Forgets anything opened while loading, so each test counts only the documents it opens
    // itself.
    documents.open.clear();
    documents.opened.clear();
  }

  ScratchFolder folder;
  EditorSettings settings;
  ScriptedPrompter prompter;
  ProjectModel project;
  FakeDocuments documents;
  RecordingViews views;
  ScriptedChooser chooser;
  // Members are built in the order they are declared, so the session must stay below everything
  // its constructor is given.
  ProjectSession session;
  // Full paths filled in by OpenPong; they are empty in tests that do not call it.
  std::string main, input, gone;
};

TEST_F(ProjectSessionTest, NewFromTemplateSaveAndReopen) {
  const std::string templatePath = folder.Write("templates/Game Loop.qxa", "DO\r\n  SYNC\r\nLOOP\r\n");
  const std::string target = folder.path() + "games/Pong/";
  platform::MakeDirectories(target);
  chooser.newProject = {NewProjectChoice::Outcome::Create, "Pong", target, templatePath, false};
  session.NewProject();
  EXPECT_EQ(project.filePath, target + "Pong.qxpro");
  ASSERT_EQ(project.files().size(), 1u);
  // The copy keeps the template's file name rather than taking the project's name, and it becomes
  // the main file.
  EXPECT_EQ(project.files()[0].path, target + "Game Loop.qxa");
  EXPECT_EQ(folder.Read("games/Pong/Game Loop.qxa"), "DO\r\n  SYNC\r\nLOOP\r\n");
  EXPECT_FALSE(project.modified());
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Game Loop.qxa (main)"}));
  EXPECT_EQ(documents.opened, (std::vector<std::string>{target + "Game Loop.qxa"}));
  EXPECT_EQ(settings.LastProject, target + "Pong.qxpro");

  // A new file joins the project, starting where the project lies.
  chooser.path = target + "Ship.qxa";
  session.AddNewFile();
  EXPECT_EQ(chooser.startedIn, target);
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Game Loop.qxa (main)", "Ship.qxa"}));
  EXPECT_TRUE(project.modified());
  project.executable = "pong.exe";
  ASSERT_TRUE(session.SaveProject());
  EXPECT_FALSE(project.modified());

  // The save just before left the project unmodified, so opening it again raises no close
  // question. The empty prompt list at the end of the test confirms that.
  session.OpenProject(target + "Pong.qxpro");
  EXPECT_EQ(project.executable, "pong.exe");
  ASSERT_EQ(project.files().size(), 2u);
  EXPECT_EQ(project.files()[1].path, target + "Ship.qxa");
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Game Loop.qxa (main)", "Ship.qxa"}));
  EXPECT_EQ(views.recent.back(), target + "Pong.qxpro");
  EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(ProjectSessionTest, SaveAsOfAnUntitledProjectCopiesItsMainFile) {
  session.NewBlankProject();
  ASSERT_EQ(project.files().size(), 1u);
  EXPECT_EQ(project.files()[0].path, folder.path() + "tmp/Untitled1.qxa");
  FakeDocument* main = documents.Find(folder.path() + "tmp/Untitled1.qxa");
  ASSERT_TRUE(main);
  main->modified = true;  // typed into, not saved
  const std::string target = folder.path() + "saved/";
  platform::MakeDirectories(target);
  // The name has no extension, so the session has to add .qxpro, and the project takes its own
  // name from the part before it.
  chooser.path = target + "Space Game";
  ASSERT_TRUE(session.SaveProjectAs());
  EXPECT_EQ(project.filePath, target + "Space Game.qxpro");
  EXPECT_EQ(project.name, "Space Game");
  EXPECT_EQ(project.files()[0].path, target + "Untitled1.qxa");
  // Searching backwards from position 0 tests only the start of the text. The header also shows
  // that the file on disk was copied: the fake document's text is empty, so saving the document
  // would have left an empty file.
  EXPECT_EQ(folder.Read("saved/Untitled1.qxa").rfind("Rem Project: ", 0), 0u);
  // The open document now belongs to the copy, unsaved typing and all.
  EXPECT_EQ(main->path, target + "Untitled1.qxa");
  EXPECT_TRUE(main->modified);
  // The main file is written relative to the new project folder, so no trace of the temporary
  // folder stays in this entry.
  EXPECT_NE(folder.Read("saved/Space Game.qxpro").find("main=Untitled1.qxa\r\n"), std::string::npos);
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Untitled1.qxa (main)"}));
  EXPECT_EQ(session.fileDialogFolder(), target);
}

TEST_F(ProjectSessionTest, SaveAsOfOneDocumentStartsBesideItsFileAndKeepsTheTyping) {
  const std::string projects = folder.path() + "install/Projects/";
  const std::string own = folder.path() + "games/";
  // The dialog starts beside the document's own file, unless it has none or the file lies in the
  // temporary folder; then it starts in the Projects folder. A name is proposed only for a
  // document with a file, so the temporary one still proposes Untitled1.qxa.
  struct Case {
    std::string path;
    bool hasFile;
    std::string answer;
    bool saveWorks;
    std::string startedIn, proposedName, savedAs;  // savedAs empty: not saved
  };
  const Case cases[] = {
      {own + "Pong.qxa", true, own + "Tennis", true, own, "Pong.qxa", own + "Tennis.qxa"},
      {own + "Pong.qxa", true, own + "notes.txt", true, own, "Pong.qxa", own + "notes.txt"},
      {"", false, projects + "First.qxa", true, projects, "", projects + "First.qxa"},
      // A project's Save As gave the untitled document a path, but it still has no file of its own.
      {own + "Untitled1.qxa", false, own + "A.qxa", true, projects, "", own + "A.qxa"},
      {folder.path() + "tmp/Untitled1.qxa", true, projects + "B.qxa", true, projects, "Untitled1.qxa",
       projects + "B.qxa"},
      {own + "Pong.qxa", true, "", true, own, "Pong.qxa", ""},              // cancelled
      {own + "Pong.qxa", true, own + "C.qxa", false, own, "Pong.qxa", ""},  // the write failed
  };
  platform::MakeDirectories(own);
  platform::MakeDirectories(projects);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " -> " + c.answer);
    // Cleared for each row, because a mark left by the row before would make the modified check
    // below pass by itself.
    project.ClearModified();
    FakeDocument document;
    document.path = c.path;
    document.hasFile = c.hasFile;
    document.saveWorks = c.saveWorks;
    document.text = "PRINT typed\r\n";
    document.modified = true;
    bool pausedWhileAsking = false;
    // The lambda refers to locals of this round, so it has to be replaced in each round before the
    // dialog is asked again.
    chooser.whileAsking = [&] { pausedWhileAsking = document.checkPaused; };
    chooser.path = c.answer;

    // Success is reported only when the file was written; a cancelled dialog and a failed write
    // both give false.
    EXPECT_EQ(session.SaveDocumentAs(document), !c.savedAs.empty());
    EXPECT_EQ(chooser.startedIn, c.startedIn);
    EXPECT_EQ(chooser.proposedName, c.proposedName);
    // Another program's change to the file is not offered for reloading over the typing meanwhile.
    EXPECT_TRUE(pausedWhileAsking);
    EXPECT_FALSE(document.checkPaused);
    // This holds for all rows, including the cancelled one and the failed write.
    EXPECT_TRUE(project.modified());
    if (c.savedAs.empty()) {
      EXPECT_EQ(document.path, c.path);
      EXPECT_TRUE(document.modified);
    } else {
      EXPECT_EQ(document.path, c.savedAs);
      // Read expects a path inside the scratch folder, so the folder's own prefix is cut off
      // first. Tennis was answered without an extension and is found as Tennis.qxa, while
      // notes.txt keeps its own.
      EXPECT_EQ(folder.Read(c.savedAs.substr(folder.path().size())), "PRINT typed\r\n");
    }
  }
}

TEST_F(ProjectSessionTest, TheCloseQuestionCancelsSavesOrDrops) {
  OpenPong();
  documents.OpenSourceDocument(main);
  // OpenPong emptied the list, so the last document is the main file just opened.
  documents.open.back().modified = true;
  documents.open.back().text = "PRINT 9\r\n";

  prompter.Queue(PromptAnswer::Cancel);
  EXPECT_FALSE(session.ConfirmCloseProject());
  EXPECT_EQ(prompter.prompts.back().text, "Save changes before closing the open project?");
  prompter.Queue(PromptAnswer::No);
  // No lets the close go on without writing. The document stays open and modified, which is why
  // the next call asks again.
  EXPECT_TRUE(session.ConfirmCloseProject());
  EXPECT_EQ(folder.Read("pong/Main.qxa"), "PRINT 1\r\n");
  // Nothing is queued for this question, and the prompter then answers Yes, so the typing is
  // written to the file.
  EXPECT_TRUE(session.ConfirmCloseProject());  // Yes
  EXPECT_EQ(folder.Read("pong/Main.qxa"), "PRINT 9\r\n");
  // Confirming only settles the unsaved changes; the project itself is still loaded afterwards.
  EXPECT_EQ(project.name, "pong");
}

TEST_F(ProjectSessionTest, AFailedSaveKeepsTheProjectMarkedChanged) {
  // The parent folder does not exist, so the project file cannot be opened for writing.
  project.filePath = folder.path() + "no such folder/Game.qxpro";
  project.MarkModified();
  EXPECT_FALSE(session.SaveProject());
  EXPECT_TRUE(project.modified());
  ASSERT_FALSE(prompter.prompts.empty());
  EXPECT_EQ(prompter.prompts.back().text.rfind("Editor could not open the project file", 0), 0u);
}

TEST_F(ProjectSessionTest, AddNewFileCreatesItAndOpensItBelowTheHeader) {
  OpenPong();
  // Files below the project folder are shown relative to it and others by full path. A missing
  // file is listed like the rest.
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Main.qxa (main)", "src/Input.qxa", gone}));
  chooser.path = folder.path() + "pong/Extra.qxa";
  session.AddNewFile();
  EXPECT_EQ(folder.Read("pong/Extra.qxa"), "Rem ***** Included Source File *****\r\n");
  ASSERT_EQ(project.files().size(), 4u);
  EXPECT_EQ(project.files()[3].line, -1);  // the caret goes below the header
  EXPECT_TRUE(project.modified());
  EXPECT_EQ(TreeTexts().back(), "Extra.qxa");
  EXPECT_EQ(documents.opened, (std::vector<std::string>{chooser.path}));

  // A file that cannot be created changes nothing.
  chooser.path = folder.path() + "no such folder/New.qxa";
  session.AddNewFile();
  // The count covers the whole test, so it also shows that the successful add before it asked
  // nothing.
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text, "Editor could not create the file " + chooser.path +
                                          " for writing.\n\nIf you are using Windows Vista then you may need to run "
                                          "Halcyte Editor with administrative permissions");
  EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Warning);
  EXPECT_EQ(project.files().size(), 4u);
  EXPECT_EQ(TreeTexts().size(), 4u);
}

TEST_F(ProjectSessionTest, ImportingAddsOnceAndMovesTheDialogFolder) {
  OpenPong();
  chooser.path = folder.Write("shared/Lib.qxa", "PRINT 3\r\n");
  session.ImportExistingFile();
  // The chooser gives the same path again, so the second import must find the file already in the
  // project and add neither a file nor a tree item.
  session.ImportExistingFile();
  ASSERT_EQ(project.files().size(), 4u);
  // An imported file starts at 0, unlike a newly created one, which gets -1.
  EXPECT_EQ(project.files()[3].line, 0);
  EXPECT_EQ(session.fileDialogFolder(), folder.path() + "shared/");
  EXPECT_EQ(TreeTexts().back(), chooser.path);
  EXPECT_EQ(TreeTexts().size(), 4u);
  // The fake opens a path only once, so this counts open documents, not requests to open.
  EXPECT_EQ(documents.open.size(), 1u);
}

TEST_F(ProjectSessionTest, SetAsMainAndRemoveMoveTheMainMark) {
  OpenPong();
  session.SetAsMainFile(1);
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Main.qxa", "src/Input.qxa (main)", gone}));
  // The main file moves to the front of the project's list while the tree keeps its order. An
  // index into one is therefore not an index into the other.
  EXPECT_EQ(project.files()[0].path, input);
  EXPECT_TRUE(project.modified());

  session.SetAsMainFile(0);
  documents.OpenSourceDocument(main);
  documents.open.back().modified = true;
  prompter.Queue(PromptAnswer::No);
  // Index 0 names a tree item. The queued No leaves all three items in place, and the repeated
  // call below removes the first.
  session.RemoveFromProject(0);
  EXPECT_EQ(TreeTexts().size(), 3u);
  session.RemoveFromProject(0);  // Yes
  EXPECT_EQ(prompter.prompts.back().text, "Are you sure you want to remove the source file named Main.qxa");
  EXPECT_FALSE(documents.Find(main));  // closed without a save question
  // One question for each removal and none about the unsaved typing in the closed document.
  EXPECT_EQ(prompter.prompts.size(), 2u);
  // Removing the main file passes the mark to the next one in the tree, so the project is not left
  // without a main file.
  EXPECT_EQ(TreeTexts().front(), "src/Input.qxa (main)");
  EXPECT_EQ(folder.Read("pong/Main.qxa"), "PRINT 1\r\n");  // the file itself stays
  session.RemoveFromProject(7);                            // no such item: nothing is asked
  EXPECT_EQ(prompter.prompts.size(), 2u);
}

TEST_F(ProjectSessionTest, FilesGoneFromDiskCanBeDroppedOrLocated) {
  OpenPong();
  // Deleted only after the project was read, so the session has to notice the loss when it opens
  // the files.
  std::remove(input.c_str());
  prompter.Queue(PromptAnswer::Yes);
  // Answers are used in the order of the questions, which follows the tree: Input.qxa comes before
  // the other missing include.
  prompter.Queue(PromptAnswer::No);  // the include that was missing from the start stays
  session.OpenAllFiles();
  ASSERT_EQ(prompter.prompts.size(), 2u);
  EXPECT_EQ(prompter.prompts[0].text,
            "The file " + input + " does not exist, do you wish to remove it from your project?");
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Main.qxa (main)", gone}));
  EXPECT_TRUE(documents.Find(main));

  // Locating the missing include puts the found file into the project in its place; the dialog
  // starts in the project's folder.
  chooser.path = folder.Write("found/Gone.qxa", "PRINT 4\r\n");
  // With Input.qxa dropped the tree holds two items, so index 1 now means the missing include.
  session.LocateFile(1);
  EXPECT_EQ(chooser.titles.back(), "Locate File");
  EXPECT_EQ(chooser.startedIn, folder.path() + "pong/");
  // The found file lies outside the project folder, so the tree shows its full path.
  EXPECT_EQ(TreeTexts(), (std::vector<std::string>{"Main.qxa (main)", chooser.path}));
  ASSERT_EQ(project.files().size(), 2u);
  EXPECT_EQ(project.files()[1].path, chooser.path);
  EXPECT_TRUE(documents.Find(chooser.path));
}

}  // namespace
}  // namespace ordwell
