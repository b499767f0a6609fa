#include <gtest/gtest.h>

#include "core/app/EditorSettings.h"
#include "core/project/DocumentHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectServices.h"
#include "core/project/ProjectViews.h"
#include "core/project/ProjectWriter.h"
#include "core/support/SystemSupport.h"
#include "core/support/TestSupport.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::RecordedOutput;
using test::ScratchFolder;
using test::ScriptedPrompter;

// Keeps what the reader pushes to the user interface, in call order, so a test can compare whole
// lists. It also feeds the writer: with views attached, the comments saved are those returned by
// CommentsText.
struct RecordingViews : ProjectViews {
  void AddToProjectTree(const std::string& path) override { tree.push_back(path); }
  void AddMediaFile(const std::string& path) override { media.push_back(path); }
  void AddCursorFile(const std::string& path) override { cursors.push_back(path); }
  // The done flag is folded into the text as a sign, so one string checks both: done "Fix input"
  // becomes "+Fix input".
  void AddToDoItem(const std::string& text, bool done) override { toDo.push_back((done ? "+" : "-") + text); }
  void SetCommentsText(const std::string& text) override { comments = text; }
  std::string CommentsText() const override { return comments; }
  void RefreshProperties() override { ++refreshed; }
  void ExpandProjectRoot() override {}
  std::vector<std::string> tree, media, cursors, toDo;
  std::string comments;
  int refreshed = 0;
};

// Counts the close-all calls and lists the paths opened. Opening reports success even for a path
// that does not exist, so the existence check has to happen in the reader.
struct RecordingDocuments : DocumentHost {
  void CloseAllSourceDocuments() override { ++closed; }
  bool OpenSourceDocument(const std::string& path) override {
    opened.push_back(path);
    return true;
  }
  void CloseSourceDocument(const std::string&) override {}
  void MoveSourceDocument(const std::string&, const std::string&) override {}
  std::vector<SourceDocument*> OpenSourceDocuments() override { return {}; }
  int closed = 0;
  std::vector<std::string> opened;
};

class ProjectFileTest : public ::testing::Test {
 protected:
  // Members are initialised in declaration order, whatever the order written here. As services is
  // built from settings, folder and prompter, it must stay declared after them. The temporary
  // folder is created here because build and help projects are written into it.
  ProjectFileTest() : settings(DefaultSettings("/opt/qxp/")), services{settings, folder.path() + "tmp/", prompter} {
    platform::MakeDirectories(services.tempFolder);
    services.output = &output;
  }

  // Reads into a freshly reset model, so nothing left from an earlier project can hide a key that
  // was not read. The views and documents passed in replace those in services and stay there
  // afterwards; calling without them detaches both. A failed read is reported but does not stop
  // the test, and the model is returned anyway.
  ProjectModel ReadBack(const std::string& path, ProjectViews* views = nullptr, DocumentHost* documents = nullptr) {
    ProjectModel p;
    ResetProject(p, settings, services.tempFolder);
    services.views = views;
    services.documents = documents;
    EXPECT_TRUE(ReadProject(p, path, services));
    return p;
  }

  ScratchFolder folder;
  EditorSettings settings;
  ScriptedPrompter prompter;
  RecordedOutput output;
  ProjectServices services;
};

TEST_F(ProjectFileTest, WriterProducesTheExactFile) {
  const std::string dir = folder.path() + "pong/";
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  p.directory = dir;
  p.filePath = dir + "Pong.qxpro";
  p.name = "Pong";
  // A line of 12 is written as LineMain=12 and a line of 0 as LineInclude2=0, while -1 means there
  // is no line to store and leaves the key out, as for include1.
  p.AddFile({dir + "Main.qxa", 12});
  p.AddFile({dir + "src/Input.qxa", -1});
  // Lies outside the project folder, so it keeps its full path and forward slashes. Paths below
  // the folder become relative with backslashes, as in src\Input.qxa.
  p.AddFile({"/other/Lib.qxa", 0});
  p.executable = "bin/pong.exe";
  p.commandLineArguments = "-fast";
  p.version = "1.2.3.4";
  p.AddMedia(dir + "media/ball.png");
  p.AddMedia("/elsewhere/beep.wav");
  p.AddCursor(dir + "arrow.cur");
  p.AddCursor(dir + "wait.cur");
  // This cursor gets a numbered pointer key and a relative path, whereas the arrow and wait
  // cursors have keys of their own and are written with full paths.
  p.AddCursor(dir + "cursors/hand.cur");
  // The leading digit is the done state, 1 for done and 0 for open; the text starts right after
  // it.
  p.AddToDo("1Fix input");
  p.AddToDo("0Add sound");
  p.AddComment("first");
  // An empty comment must still take its number, or the lines after it would move up when the file
  // is read.
  p.AddComment("");
  p.AddComment("third");
  platform::MakeDirectories(dir);
  ASSERT_TRUE(WriteProject(p, false, services));

  // The text is compared byte for byte, so key order, section remarks, blank lines and CRLF
  // endings are all fixed here. Values not set above, such as the 640x480 sizes and v1.0, come
  // from the reset.
  const std::string expected =
      "; **** Qubrix Professional Project File ****\r\n"
      "; **** Written by Halcyte Editor ****\r\n"
      "version=QXP1.00\r\n"
      "project name=Pong\r\n"
      "\r\n"
      "; **** source file information ****\r\n"
      "main=Main.qxa\r\n"
      "LineMain=12\r\n"
      "include1=src\\Input.qxa\r\n"
      "include2=/other/Lib.qxa\r\n"
      "LineInclude2=0\r\n"
      "\r\n"
      "; **** Executable Information  ***\r\n"
      "; build types: exe, media, installer, alone\r\n"
      "executable=bin\\pong.exe\r\n"
      "build type=exe\r\n"
      "; ** Media file compression **\r\n"
      "compression=NO\r\n"
      "\r\n"
      "; ** Media file encryption **\r\n"
      "encryption=NO\r\n"
      "; ** Display the card options screen window? **\r\n"
      "card options window=NO\r\n"
      "\r\n"
      "; **** debugger information ****\r\n"
      "; If the editor sets this to yes, it is running in debug mode\r\n"
      "CLI=NO\r\n"
      "CommandLineArguments=-fast\r\n"
      "\r\n"
      "; **** display mode information ****\r\n"
      "app title=Qubrix Pro Project\r\n"
      "\r\n"
      "; graphics mode options: fullscreen, window, desktop, fulldesktop, hidden\r\n"
      "graphics mode=window\r\n"
      "fullscreen resolution=640x480x32\r\n"
      "\r\n"
      "; arbitrary sizes are valid for windowed mode\r\n"
      "window resolution=640x480\r\n"
      "\r\n"
      "; **** External Files Information ****\r\n"
      "\r\n"
      "; **** Media ****\r\n"
      "; Example entries: media1=graphics\\*.jpg\r\n"
      "media root path=" +
      dir +
      "\r\n"
      "media1=media\\ball.png\r\n"
      "media2=/elsewhere/beep.wav\r\n"
      "\r\n"
      "; **** Icons ****\r\n"
      "\r\n"
      "; **** Cursors ****\r\n"
      "cursorarrow=" +
      dir +
      "arrow.cur\r\n"
      "cursorwait=" +
      dir +
      "wait.cur\r\n"
      "pointer2=cursors\\hand.cur\r\n"
      "\r\n"
      "; **** Version Info ****\r\n"
      "VerComments=\r\n"
      "VerCompany=\r\n"
      "VerFileDesc=\r\n"
      "VerFileNumber=1.2.3.4\r\n"
      "VerInternal=\r\n"
      "VerCopyright=\r\n"
      "VerTrademark=\r\n"
      "VerFilename=\r\n"
      "VerProduct=\r\n"
      "VerProductNumber=v1.0\r\n"
      "\r\n"
      "; **** To Do ****\r\n"
      "ToDo1=1Fix input\r\n"
      "ToDo2=0Add sound\r\n"
      "\r\n"
      "; **** Comments ****\r\n"
      "comments1=first\r\n"
      "comments2=\r\n"
      "comments3=third\r\n"
      "\r\n"
      "; **** Advanced (setup.ini) configuration ****\r\n"
      "RemoveSafetyCode=NO\r\n"
      "SafeArrays=YES\r\n"
      "LocalTempFolder=NO\r\n"
      "ExternaliseDLLS=NO\r\n";
  EXPECT_EQ(folder.Read("pong/Pong.qxpro"), expected);
  // The model remembers where it was last written; for a normal save that is its own file path.
  EXPECT_EQ(p.writePath, dir + "Pong.qxpro");

  std::vector<std::string> rows;
  // Each output row is flattened to its kind number, a space and its text, so that kind, wording
  // and order are checked in one comparison.
  for (const auto& row : output.rows) rows.push_back(std::to_string(static_cast<int>(row.kind)) + " " + row.text);
  EXPECT_EQ(
      rows,
      (std::vector<std::string>{
          "3 Writing project file " + dir + "Pong.qxpro",
          "2 Media files will not be included in the final exe; change the Application Type to 'media'",
          "2 Media file /elsewhere/beep.wav will not be added to the final exe; it needs to be under the project path",
          "2 No icon is specified for the final exe",
      }));
}

TEST_F(ProjectFileTest, BuildProjectIsAbsoluteAndNamesTheFinalSource) {
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  p.directory = folder.path();
  // Left empty to show that writing fills in a name, and does so in the model itself: p.name is
  // "Test" afterwards.
  p.name.clear();
  p.finalSource = services.tempFolder + "_Temp.qxsource";
  p.debugRun = true;
  p.icon = "game.ico";
  // Passing true selects the build form, which goes to Temp.qxpro in the temporary folder instead
  // of the project's own file.
  ASSERT_TRUE(WriteProject(p, true, services));
  const std::string text = folder.Read("tmp/Temp.qxpro");
  EXPECT_EQ(p.name, "Test");
  EXPECT_EQ(p.writePath, services.tempFolder + "Temp.qxpro");
  EXPECT_NE(text.find("final source=" + p.finalSource + "\r\n"), std::string::npos);
  // The executable is still the default "Application.exe" from the reset. It is joined to the
  // project directory here, while a normal save keeps it relative.
  EXPECT_NE(text.find("executable=" + folder.path() + "Application.exe\r\n"), std::string::npos);
  EXPECT_NE(text.find("CLI=YES\r\n"), std::string::npos);
  EXPECT_NE(text.find("icon1=game.ico\r\n"), std::string::npos);
}

TEST_F(ProjectFileTest, ReaderFollowsIniSemanticsAndDefaults) {
  folder.Write("p/Main.qxa", "PRINT 1\r\n");
  // Each key probes one rule. The blank after compression=NO must be trimmed before the
  // comparison, and the second project name must lose to the first. Numbered keys are read until
  // one is absent: without include2, include3 is not reached, and without comments4, comments5 is
  // not. An empty comments2 is present and does not end the run.
  const std::string path = folder.Write("p/Game.qxpro",
                                        "; comment\r\n"
                                        "PROJECT NAME = \"Space Game\" \r\n"
                                        "project name=ignored second\r\n"
                                        "main=main.QXA\r\n"  // found without regard to case
                                        "LineMain=7\r\n"
                                        "executable=%temp\\Out.exe\r\n"
                                        "compression=NO \r\n"
                                        "encryption=no\r\n"
                                        "SafeArrays=\r\n"
                                        "include1=missing.qxa\r\n"
                                        "include3=never read.qxa\r\n"
                                        "ToDo1=1Fix input\r\n"
                                        "ToDo2=0Add sound\r\n"
                                        "comments1=a\r\ncomments2=\r\ncomments3=c\r\ncomments5=lost\r\n"
                                        "cursorarrow=arrow.cur\r\ncursorwait=wait.cur\r\npointer2=hand.cur\r\n");
  RecordingViews views;
  RecordingDocuments documents;
  const ProjectModel p = ReadBack(path, &views, &documents);
  const std::string dir = folder.path() + "p/";
  EXPECT_EQ(p.name, "Space Game");
  EXPECT_EQ(p.directory, dir);
  EXPECT_EQ(p.filePath, path);
  ASSERT_EQ(p.files().size(), 2u);
  EXPECT_EQ(p.files()[0].path, dir + "Main.qxa");
  EXPECT_EQ(p.files()[0].line, 7);
  EXPECT_EQ(p.files()[1].path, dir + "missing.qxa");  // kept though missing
  EXPECT_EQ(documents.closed, 1);
  // Only the file found on disk is opened as a document, although the tree below lists the missing
  // include as well.
  EXPECT_EQ(documents.opened, (std::vector<std::string>{dir + "Main.qxa"}));
  EXPECT_EQ(views.tree, (std::vector<std::string>{dir + "Main.qxa", dir + "missing.qxa"}));
  // The %temp marker is replaced by the temporary folder of this run, so the stored project does
  // not depend on where that folder is.
  EXPECT_EQ(p.executable, services.tempFolder + "Out.exe");
  EXPECT_FALSE(p.compressMedia);
  EXPECT_TRUE(p.encryptMedia);  // only exactly NO is false
  EXPECT_TRUE(p.safeArrays);    // empty gives the default
  // Absent keys take the reader's own defaults, not the values of the reset. A reset model is
  // written with the mode "window" and the title "Qubrix Pro Project", yet a file without these
  // keys gives "fulldesktop" and "My Project".
  EXPECT_EQ(p.graphicsMode, "fulldesktop");
  EXPECT_EQ(p.appTitle, "My Project");
  EXPECT_EQ(p.toDo(), (std::vector<std::string>{"1Fix input", "0Add sound"}));
  // The stored digit is split off for the view: "1Fix input" arrives as the text "Fix input" with
  // done set.
  EXPECT_EQ(views.toDo, (std::vector<std::string>{"+Fix input", "-Add sound"}));
  EXPECT_EQ(p.comments(), (std::vector<std::string>{"a", "", "c"}));
  // Every comment line ends with CRLF, the last one too, so the empty middle line shows as two
  // line ends in a row.
  EXPECT_EQ(views.comments, "a\r\n\r\nc\r\n");
  EXPECT_EQ(p.cursors(), (std::vector<std::string>{dir + "arrow.cur", dir + "wait.cur", dir + "hand.cur"}));
  EXPECT_EQ(views.refreshed, 1);
  // A missing include passes without a prompt, unlike a missing main file.
  EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(ProjectFileTest, SaveAndReopenKeepsEverything) {
  const std::string dir = folder.path() + "game/";
  folder.Write("game/Main.qxa", "");
  folder.Write("game/lib/Util.qxa", "");
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  p.directory = dir;
  p.filePath = dir + "Game.qxpro";
  p.name = "Game";
  p.AddFile({dir + "Main.qxa", -1});
  p.AddFile({dir + "lib/Util.qxa", 30});
  p.version = "2.0.0.1";
  p.graphicsMode = "fullscreen";
  p.removeSafetyCode = true;
  p.AddMedia(dir + "gfx/a b.png");
  p.AddToDo("1Fix input");
  p.AddComment("line one");
  p.AddComment("");
  RecordingViews views;
  // Holds the same two comments as the model, since the attached view is what the writer asks. The
  // final CRLF ends the second, empty line and does not start a third.
  views.comments = "line one\r\n\r\n";
  services.views = &views;
  ASSERT_TRUE(WriteProject(p, false, services));
  // Reading back also detaches the view, because no views are passed.
  const ProjectModel back = ReadBack(p.filePath);
  EXPECT_EQ(back.name, "Game");
  ASSERT_EQ(back.files().size(), 2u);
  EXPECT_EQ(back.files()[0].line, 0);  // no line key for a new file
  EXPECT_EQ(back.files()[1].path, dir + "lib/Util.qxa");
  EXPECT_EQ(back.files()[1].line, 30);
  EXPECT_EQ(back.version, "2.0.0.1");
  EXPECT_EQ(back.graphicsMode, "fullscreen");
  EXPECT_TRUE(back.removeSafetyCode);
  // The file holds this path relative and with a backslash, so equality shows that the reader
  // restores both folder and slashes, with the blank in the name intact.
  EXPECT_EQ(back.media(), p.media());
  EXPECT_EQ(back.toDo(), p.toDo());
  EXPECT_EQ(back.comments(), (std::vector<std::string>{"line one", ""}));
  EXPECT_EQ(back.executable, "Application.exe");
}

// The reader drops blanks around values and one pair of enclosing quotes; the writer must quote such values
// so that they do not shrink at every save (quoted program arguments, indented comment lines).
TEST_F(ProjectFileTest, QuotedAndPaddedValuesSurviveSaveAndReopen) {
  const std::string dir = folder.path() + "quotes/";
  folder.Write("quotes/Main.qxa", "");
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  p.directory = dir;
  p.filePath = dir + "Quotes.qxpro";
  p.AddFile({dir + "Main.qxa", -1});
  // These quotes belong to the value. Written bare, they would be taken for the enclosing pair and
  // the program would get two arguments instead of one.
  p.commandLineArguments = "\"level one.map\"";
  p.appTitle = " Padded ";
  // A pair of quotes with nothing between them would read back as an empty string if it were
  // written as it stands.
  p.company = "''";
  // Covers leading blanks, an enclosing pair of single quotes, a lone quote that has no partner,
  // and inner quotes that enclose nothing at the ends of the value.
  const std::vector<std::string> comments{"  indented", "'single'", "\"", "plain \"inner\" quotes"};
  RecordingViews views;
  // The comments are given only to the view, not to the model, so the first save has to fetch them
  // from there.
  views.comments = JoinCrLf(comments);
  services.views = &views;
  // The second round saves what the first one read, so a value that loses one layer of quotes or
  // blanks per save is caught. It also takes the comments from the model, as the view is detached
  // by then.
  for (int save = 0; save < 2; ++save) {
    ASSERT_TRUE(WriteProject(p, false, services));
    services.views = nullptr;
    p = ReadBack(p.filePath);
    EXPECT_EQ(p.commandLineArguments, "\"level one.map\"");
    EXPECT_EQ(p.appTitle, " Padded ");
    EXPECT_EQ(p.company, "''");
    EXPECT_EQ(p.comments(), comments);
  }
}

TEST_F(ProjectFileTest, WindowsWrittenProjectOpensWithCorrectPaths) {
  folder.Write("Pong/Main.qxa", "");
  folder.Write("Pong/Source/Paddle.qxa", "");
  folder.Write("Pong/Media/Ball.png", "");
  // Mixes relative paths, absolute paths below the folder the project had on its old machine, and
  // one path on another drive. The media root path names that old folder.
  const std::string path = folder.Write("Pong/Pong.qxpro",
                                        "project name=Pong\r\n"
                                        "main=Main.qxa\r\n"
                                        "include1=source\\paddle.qxa\r\n"
                                        "include2=C:\\Users\\Ann\\Games\\Pong\\Source\\Paddle.qxa\r\n"
                                        "include3=D:\\Shared\\Common.qxa\r\n"
                                        "executable=C:\\Users\\Ann\\Games\\Pong\\bin\\Pong.exe\r\n"
                                        "media root path=C:\\Users\\Ann\\Games\\Pong\\\r\n"
                                        "media1=Media\\Ball.png\r\n"
                                        "icon1=gfx\\pong.ico\r\n");
  const ProjectModel p = ReadBack(path);
  const std::string dir = folder.path() + "Pong/";
  ASSERT_EQ(p.files().size(), 4u);
  EXPECT_EQ(p.files()[0].path, dir + "Main.qxa");
  // Stored as source\paddle.qxa, it takes the spelling found on disk, folder name included, which
  // matters where file names are case-sensitive.
  EXPECT_EQ(p.files()[1].path, dir + "Source/Paddle.qxa");
  // The absolute path is carried over to the folder the project is in now. It then equals the
  // previous entry, and both are kept, so four files are counted.
  EXPECT_EQ(p.files()[2].path, dir + "Source/Paddle.qxa");
  EXPECT_EQ(p.files()[3].path, "D:/Shared/Common.qxa");  // kept, shown as missing
  // The old absolute path becomes relative to the project folder, so the next build lands below
  // the new location.
  EXPECT_EQ(p.executable, "bin/Pong.exe");
  EXPECT_EQ(p.media(), (std::vector<std::string>{dir + "Media/Ball.png"}));
  EXPECT_EQ(p.icon, "gfx/pong.ico");
}

TEST_F(ProjectFileTest, UnreadableAndIncompleteProjects) {
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  EXPECT_FALSE(ReadProject(p, folder.path() + "none.qxpro", services));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text, "The project file does not exist, cannot continue loading");
  EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Error);

  // Cleared so that the count and index below refer to the next read alone.
  prompter.prompts.clear();
  const ProjectModel q = ReadBack(folder.Write("q.qxpro", "include1=a.qxa\r\n"));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  // A missing main entry is only a notice without an icon, and loading goes on; a missing project
  // file is an error that stops it.
  EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::None);
  EXPECT_EQ(prompter.prompts[0].text.rfind("Could not find main include file", 0), 0u);
  ASSERT_EQ(q.files().size(), 1u);  // the includes are still read
  EXPECT_EQ(q.name, "My Project");

  // A temporary-folder executable shorter than its marker names the temporary folder itself.
  const ProjectModel r = ReadBack(folder.Write("r.qxpro", "main=a.qxa\r\nexecutable=%temp\r\n"));
  EXPECT_EQ(r.executable, services.tempFolder);
}

TEST_F(ProjectFileTest, FailedWriteLeavesTheOldFileIntact) {
  const std::string path = folder.Write("Game.qxpro", "project name=Old\r\n");
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  p.directory = folder.path();
  p.filePath = path;
  p.name = "New";
  // A file size limit makes the write fail part-way, as a full disk would.
  bool written = true;
  {
    const test::FileSizeLimit limit(100);
    if (!limit.active()) GTEST_SKIP() << "this system sets no file size limit";
    written = WriteProject(p, false, services);
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(folder.Read("Game.qxpro"), "project name=Old\r\n");
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text.rfind("Editor could not open the project file " + path + " for writing.", 0), 0u);
}

TEST_F(ProjectFileTest, ReadOnlyProjectFileAsksBeforeItIsReplaced) {
  const std::string path = folder.Write("Game.qxpro", "old");
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  p.directory = folder.path();
  p.filePath = path;
  test::MakeReadOnly(path);

  prompter.Queue(PromptAnswer::No);
  EXPECT_FALSE(WriteProject(p, false, services));
  EXPECT_EQ(folder.Read("Game.qxpro"), "old");
  EXPECT_TRUE(platform::IsReadOnly(path));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text, "The file " + path +
                                          " is readonly. To save the file the readonly attribute must be changed.\n\n"
                                          "Do you wish to make this file writeable?");

  prompter.Queue(PromptAnswer::Yes);
  EXPECT_TRUE(WriteProject(p, false, services));
  EXPECT_FALSE(platform::IsReadOnly(path));
  EXPECT_NE(folder.Read("Game.qxpro").find("project name="), std::string::npos);
}

TEST_F(ProjectFileTest, HelpProjectHasItsFixedLines) {
  ProjectModel p;
  ResetProject(p, settings, services.tempFolder);
  ASSERT_TRUE(WriteHelpProject(p, services));
  const std::string text = folder.Read("tmp/Temp.qxpro");
  const auto lines = SplitLines(text);
  EXPECT_EQ(lines[3], "project name=Temp Help File");
  EXPECT_EQ(lines[6], "main=Temp.qxa");
  EXPECT_EQ(lines[7], "final source=_Temp.qxsource");
  EXPECT_EQ(text.find("CommandLineArguments"), std::string::npos);
  EXPECT_NE(text.find("app title=Help Example\r\n\r\n; graphics mode options"), std::string::npos);
  EXPECT_NE(text.find("graphics mode=window\r\n"), std::string::npos);
  EXPECT_NE(
      text.find("media root path=\r\n\r\n; **** Icons ****\r\n\r\n; **** Cursors ****\r\n\r\n; **** Version Info"),
      std::string::npos);
  EXPECT_EQ(lines.back(), "; **** Comments ****");
  EXPECT_EQ(p.writePath, services.tempFolder + "Temp.qxpro");
}

TEST(ProjectModel, ListOperationsSetModified) {
  ProjectModel p;
  p.directory = "/p/";
  p.AddFile({"/p/a.qxa", 0});
  p.AddFile({"/p/b.qxa", 0});
  p.ClearModified();
  EXPECT_EQ(p.FindFile("/p/b.qxa"), 1);
  EXPECT_FALSE(p.modified());
  p.SetMainFile(1);
  EXPECT_TRUE(p.modified());
  EXPECT_EQ(p.files()[0].path, "/p/b.qxa");
  p.RemoveFile("a.qxa");  // a bare name is below the project folder
  EXPECT_EQ(p.files().size(), 1u);

  p.AddToDo("0Write tests");
  p.AddToDo("1Ship");
  p.SetToDoDone("Write tests", true);
  p.RenameToDo("Ship", "Ship it");
  p.MoveToDoDown("Ship it");  // the last item does not move
  EXPECT_EQ(p.toDo(), (std::vector<std::string>{"1Write tests", "1Ship it"}));
  p.MoveToDoUp("Ship it");
  EXPECT_EQ(p.toDo(), (std::vector<std::string>{"1Ship it", "1Write tests"}));
  p.RemoveToDo("Write tests");
  EXPECT_EQ(p.toDo().size(), 1u);

  EditorSettings settings = DefaultSettings("/opt/");
  ResetProject(p, settings, "/tmp/x/");
  EXPECT_FALSE(p.modified());
  EXPECT_TRUE(p.files().empty() && p.toDo().empty());
  EXPECT_EQ(p.name, "Qubrix Pro Project");
  EXPECT_EQ(p.directory, "/tmp/x/");
  EXPECT_EQ(p.executable, "Application.exe");
}

}  // namespace
}  // namespace ordwell
