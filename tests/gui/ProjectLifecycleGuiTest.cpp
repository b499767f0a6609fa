// The project commands in the main window: new from a template with the properties pane and the
// caret lines, save as with its open document, and the close question of the window. The
// workflows' own cases are tested in core.
#include <QtTest>

#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "PropertyEditing.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectSession.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/CWorkSpaceBar2.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// Answers the session's dialogs in the window's place.
struct AnsweringChooser : PathChooser {
  // Each question is answered from one of the two fields below, whatever arguments come with it. A
  // test sets the field before the command that asks; path is empty until then.
  NewProjectChoice AskNewProject() override { return newProject; }
  std::string ChooseProjectToOpen(const std::string&) override { return path; }
  std::string ChooseFileToOpen(const std::string&) override { return path; }
  std::string ChooseProjectToSave(const std::string&) override { return path; }
  std::string ChooseNewSourceFile(const std::string&) override { return path; }
  std::string ChooseSourceFile(const std::string&, const std::string&) override { return path; }
  std::string ChooseDocumentToSave(const std::string&, const std::string&) override { return path; }
  NewProjectChoice newProject;
  std::string path;
};

// The explorer's file items, the main file marked.
QStringList ExplorerTexts(MainFrame& frame) {
  // Reads the rows under the project item in order and adds " (bold)" to a bold one, so a single
  // comparison covers names, order and the main file.
  QStringList texts;
  QTreeWidgetItem* root = frame.explorer().tree()->topLevelItem(0);
  for (int i = 0; i < root->childCount(); ++i)
    texts << root->child(i)->text(0) + (root->child(i)->font(0).bold() ? " (bold)" : "");
  return texts;
}

}  // namespace

class ProjectLifecycleGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void newFromTemplateSaveAndReopen() {
    test::TestApp t;
    const std::string templatePath = t.folder.Write("templates/Game Loop.qxa", "DO\r\n  SYNC\r\nLOOP\r\n");
    ProjectSession& commands = t.app().frame()->projectSession();
    AnsweringChooser chooser;
    // The session gets a reference to a local object, so the chooser has to stay alive while
    // commands may still ask it.
    commands.SetPathChooser(chooser);
    const std::string folder = t.folder.path() + "games/Pong/";
    // The target folder is made beforehand; the path keeps its trailing slash because file names
    // are appended to it.
    QVERIFY(QDir().mkpath(QString::fromStdString(folder)));
    // The project file is named after the second field and placed in the folder of the third,
    // giving games/Pong/Pong.qxpro. The template keeps its own name when it is copied there.
    chooser.newProject = {NewProjectChoice::Outcome::Create, "Pong", folder, templatePath, false};
    t.app().frame()->Execute(CommandId::NewProject);
    ProjectModel& project = t.app().project();
    QCOMPARE(QString::fromStdString(project.filePath), QString::fromStdString(folder + "Pong.qxpro"));
    QCOMPARE(project.files().size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(project.files()[0].path), QString::fromStdString(folder + "Game Loop.qxa"));
    // The comparison includes the line ends, so the template must arrive byte for byte.
    QCOMPARE(t.folder.Read("games/Pong/Game Loop.qxa"), std::string("DO\r\n  SYNC\r\nLOOP\r\n"));
    // Creating the project already writes it, so nothing is left to save.
    QVERIFY(!project.modified());
    MainFrame& frame = *t.app().frame();
    QCOMPARE(frame.windowTitle(), QString("Qubrix Professional Editor [Pong] - Game Loop.qxa"));
    QCOMPARE(ExplorerTexts(frame), QStringList({"Game Loop.qxa (bold)"}));

    // A new file joins the project and the explorer.
    chooser.path = folder + "Ship.qxa";
    frame.Execute(CommandId::NewFileAddToProject);
    QCOMPARE(ExplorerTexts(frame), QStringList({"Game Loop.qxa (bold)", "Ship.qxa"}));
    QCOMPARE(project.files().size(), std::size_t(2));

    // Properties follow their rules.
    PropertyList& properties = frame.properties().list();
    // The name is typed without an extension and comes back as "pong.exe".
    test::EditProperty(properties, PropertyId::Filename, "pong");
    QCOMPARE(test::ShownProperty(properties, PropertyId::Filename), QString("pong.exe"));
    test::EditProperty(properties, PropertyId::ScreenType, "fullscreen");
    // The screen type decides which of the two resolutions can be edited: fullscreen turns one on
    // and the other off.
    QVERIFY(properties.IsItemEnabled(PropertyId::FullscreenResolution));
    QVERIFY(!properties.IsItemEnabled(PropertyId::WindowResolution));
    QVERIFY(project.modified());

    // Save, move the caret, reopen: files, properties and caret lines come back.
    frame.documents().Activate(frame.documents().FindByPath(folder + "Game Loop.qxa"));
    View* view = frame.documents().ActiveView();
    // Lines count from 0, so this is the third line, LOOP.
    view->control()->setCursorPosition(2, 0);
    // The caret line may reach the project only after events have been handled, so the check
    // repeats while the event loop runs. Saving before it arrives would store the old line.
    QTRY_COMPARE(project.files()[0].line, 2);
    // Saving first leaves nothing modified, so opening the project again raises no question, as
    // the empty prompt list at the end confirms.
    QVERIFY(commands.SaveProject());
    QVERIFY(!project.modified());
    commands.OpenProject(folder + "Pong.qxpro");
    // project still refers to the application's one model, now filled from the file, so these
    // values have made the round trip to disk.
    QCOMPARE(QString::fromStdString(project.graphicsMode), QString("fullscreen"));
    QCOMPARE(QString::fromStdString(project.executable), QString("pong.exe"));
    QCOMPARE(test::ShownProperty(properties, PropertyId::ScreenType), QString("fullscreen"));
    QCOMPARE(project.files()[0].line, 2);
    QCOMPARE(ExplorerTexts(frame), QStringList({"Game Loop.qxa (bold)", "Ship.qxa"}));
    QCOMPARE(t.app().recentFiles().entries().front(), folder + "Pong.qxpro");
    QVERIFY(t.prompter.prompts.empty());
  }

  void saveAsOfAnUntitledProjectCopiesItsMainFile() {
    test::TestApp t;
    ProjectSession& commands = t.app().frame()->projectSession();
    AnsweringChooser chooser;
    commands.SetPathChooser(chooser);
    commands.NewBlankProject();
    ProjectModel& project = t.app().project();
    QCOMPARE(QString::fromStdString(project.files()[0].path),
             QString::fromStdString(t.folder.path() + "tmp/Untitled1.qxa"));
    // The frame is kept across the save to show that this same document moves to the new path
    // instead of being opened afresh.
    ChildFrame* main = t.app().frame()->documents().ActiveFrame();
    // Typed but not saved, so the document differs from its file when the project is copied.
    QTest::keyClicks(main->view()->control(), "PRINT 1");
    const std::string target = t.folder.path() + "saved/";
    QVERIFY(QDir().mkpath(QString::fromStdString(target)));
    // Given without an extension: .qxpro is added to the file, and the project takes the bare name
    // "Space Game".
    chooser.path = target + "Space Game";
    QVERIFY(commands.SaveProjectAs());
    QCOMPARE(QString::fromStdString(project.filePath), QString::fromStdString(target + "Space Game.qxpro"));
    QCOMPARE(QString::fromStdString(project.name), QString("Space Game"));
    QCOMPARE(QString::fromStdString(project.files()[0].path), QString::fromStdString(target + "Untitled1.qxa"));
    // rfind with position 0 can match only at the very start, so this tests that the copied file
    // begins with the header line.
    QVERIFY(t.folder.Read("saved/Untitled1.qxa").rfind("Rem Project: ", 0) == 0);
    // The open document now belongs to the copy.
    QCOMPARE(QString::fromStdString(main->Path()), QString::fromStdString(target + "Untitled1.qxa"));
    // The copy is the document's own file now: no outside change is seen, and the typing stays.
    t.app().frame()->documents().CheckForOutsideChanges();
    QVERIFY(t.prompter.prompts.empty());
    // Save as copies the file but does not save the typing, so the document stays modified and
    // keeps its text.
    QVERIFY(main->IsModified());
    QVERIFY(main->Text().find("PRINT 1") != std::string::npos);
    // The main file is stored relative to the project file, with no trace of the tmp folder it
    // came from.
    QVERIFY(t.folder.Read("saved/Space Game.qxpro").find("main=Untitled1.qxa\r\n") != std::string::npos);
  }

  void cancelInTheSaveQuestionKeepsEverythingOpen() {
    test::TestApp t;
    const std::string project = t.folder.Write("p/Game.qxpro", "project name=Game\r\nmain=Main.qxa\r\n");
    t.folder.Write("p/Main.qxa", "PRINT 1\r\n");
    t.app().frame()->projectSession().OpenProject(project);
    // Opening the project also opens its main file; one typed letter is enough to make closing
    // ask.
    QTest::keyClicks(t.app().frame()->documents().ActiveView()->control(), "x");
    // Queued before close(), because the question is put while that call is running. Cancel makes
    // it return false.
    t.prompter.Queue(PromptAnswer::Cancel);
    QVERIFY(!t.app().frame()->close());
    QCOMPARE(QString::fromStdString(t.prompter.prompts.back().text),
             QString("Save changes before closing the open project?"));
    // After the refusal the document, its unsaved letter and the project must all still be there,
    // so nothing may be closed before the answer is known.
    QCOMPARE(t.app().frame()->documents().Frames().size(), std::size_t(1));
    QVERIFY(t.app().frame()->documents().ActiveFrame()->IsModified());
    QCOMPARE(QString::fromStdString(t.app().project().name), QString("Game"));
  }
};

QTEST_MAIN(ProjectLifecycleGuiTest)
#include "ProjectLifecycleGuiTest.moc"
