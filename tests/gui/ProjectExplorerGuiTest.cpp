// The project explorer pane: the tree with its bold main file and missing files, its toolbars and
// menus, and the commands that add, open, remove, locate and inspect project files.
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>
#include <sys/stat.h>

#include "GuiTestSupport.h"
#include "core/project/ProjectModel.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/FilePropertiesDialog.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// A project "pong" with a main file, an include in a subfolder and an include that is missing.
struct ExplorerFixture {
  ExplorerFixture() : explorer(t.app(), t.app().frame()->documents()) {
    explorer.resize(300, 300);
    explorer.show();
    ProjectModel& project = t.app().project;
    project.directory = t.folder.path() + "pong/";
    main = t.folder.Write("pong/Main.qxa", "PRINT 1\r\n");
    input = t.folder.Write("pong/src/Input.qxa", "PRINT 2\r\n");
    // As the project reader does: listed files, then a missing include in the tree only.
    for (const std::string& path : {main, input}) {
      project.AddFile({path, 0});
      explorer.AddFile(path);
    }
    explorer.AddFile(t.folder.path() + "elsewhere/Gone.qxa");
    explorer.ExpandRoot();
    project.modified = false;
    explorer.showFolder = [this](const std::string& folder) { shown.push_back(folder); };
    explorer.showFileProperties = [this](const std::string& path) { shown.push_back(path); };
  }

  QTreeWidgetItem* Item(int index) const { return explorer.tree()->topLevelItem(0)->child(index); }
  QStringList Texts() const {
    QStringList texts;
    for (int i = 0; i < explorer.tree()->topLevelItem(0)->childCount(); ++i)
      texts << Item(i)->text(0) + (Item(i)->font(0).bold() ? " (bold)" : "");
    return texts;
  }
  void Click(QTreeWidgetItem* item) {
    QTest::mouseClick(explorer.tree()->viewport(), Qt::LeftButton, {}, explorer.tree()->visualItemRect(item).center());
  }
  QStringList MenuTexts(QTreeWidgetItem* item) {
    std::unique_ptr<QMenu> menu(explorer.CreateContextMenu(item));
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
  }
  DocumentManager& documents() { return t.app().frame()->documents(); }

  test::TestApp t;
  CWorkSpaceBar explorer;
  std::string main, input;
  std::vector<std::string> shown;
};

}  // namespace

class ProjectExplorerGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void showsTheProjectWithToolbarsAndMenusForEachKindOfItem() {
    ExplorerFixture f;
    const std::string gone = f.t.folder.path() + "elsewhere/Gone.qxa";
    QCOMPARE(f.Texts(), (QStringList{"Main.qxa (bold)", "src/Input.qxa", QString::fromStdString(gone)}));
    f.explorer.AddFile(f.input);  // shown already: no second item
    QCOMPARE(f.Texts().size(), 3);

    QTreeWidget* tree = f.explorer.tree();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QVERIFY(f.explorer.projectToolBar()->isVisibleTo(&f.explorer));
    QVERIFY(!f.explorer.fileToolBar()->isVisibleTo(&f.explorer));
    tree->setCurrentItem(f.Item(1));
    QVERIFY(!f.explorer.projectToolBar()->isVisibleTo(&f.explorer));
    QVERIFY(f.explorer.fileToolBar()->isVisibleTo(&f.explorer));
    QVERIFY(f.explorer.Action(CommandId::FileProperties)->isEnabled());
    tree->setCurrentItem(f.Item(2));
    QVERIFY(!f.explorer.Action(CommandId::OpenContainingFolder)->isEnabled());
    QVERIFY(!f.explorer.Action(CommandId::FileProperties)->isEnabled());

    QCOMPARE(f.MenuTexts(tree->topLevelItem(0)),
             (QStringList{"Add New File", "Import Existing File", "-", "Open All Files", "Open Project Folder"}));
    QCOMPARE(f.MenuTexts(f.Item(2)), (QStringList{"Locate File", "-", "Remove From Project"}));
    QCOMPARE(f.MenuTexts(f.Item(1)), (QStringList{"Set As Main File", "-", "Remove From Project", "-",
                                                  "Open Containing Folder", "Properties"}));

    tree->setCurrentItem(f.Item(1));
    f.explorer.OpenContainingFolder();
    f.explorer.ShowProperties();
    tree->setCurrentItem(tree->topLevelItem(0));
    f.explorer.OpenProjectFolder();
    QCOMPARE(f.shown, (std::vector<std::string>{f.t.folder.path() + "pong/src/", f.input, f.t.folder.path() + "pong/"}));
  }

  void addNewFileCreatesItAndOpensItBelowTheHeader() {
    ExplorerFixture f;
    QString startedIn;
    QString chosen = QString::fromStdString(f.t.folder.path() + "pong/Extra.qxa");
    f.explorer.chooseNewFile = [&](const QString& folder) {
      startedIn = folder;
      return chosen;
    };
    f.explorer.AddNewFile();
    QCOMPARE(startedIn, QString::fromStdString(f.t.app().settings.QXPLocation + "Projects/"));
    QCOMPARE(f.t.folder.Read("pong/Extra.qxa"), std::string("Rem ***** Included Source File *****\r\n"));
    ProjectModel& project = f.t.app().project;
    QCOMPARE(project.files().size(), std::size_t(3));
    QVERIFY(project.modified);
    QCOMPARE(f.Texts().last(), QString("Extra.qxa"));
    ChildFrame* frame = f.documents().ActiveFrame();
    QVERIFY(frame && frame->Path() == project.files()[2].path);
    int line = 0, index = 0;
    frame->view()->control()->getCursorPosition(&line, &index);
    QCOMPARE(line, 1);  // below the header line

    // A file that cannot be created changes nothing.
    chosen = QString::fromStdString(f.t.folder.path() + "no such folder/New.qxa");
    f.explorer.AddNewFile();
    QCOMPARE(f.t.prompter.prompts.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(f.t.prompter.prompts[0].text),
             QString::fromStdString("Editor could not create the file " + chosen.toStdString() +
                                    " for writing.\n\nIf you are using Windows Vista then you may need to run Halcyte "
                                    "Editor with administrative permissions"));
    QCOMPARE(f.t.prompter.prompts[0].icon, PromptIcon::Warning);
    QCOMPARE(project.files().size(), std::size_t(3));
    QCOMPARE(f.Texts().size(), 4);
  }

  void importingAddsOnceAndMovesTheDialogFolder() {
    ExplorerFixture f;
    const std::string lib = f.t.folder.Write("shared/Lib.qxa", "PRINT 3\r\n");
    f.explorer.chooseSourceFile = [&](const QString&, const QString&) { return QString::fromStdString(lib); };
    f.explorer.ImportExistingFile();
    f.explorer.ImportExistingFile();
    ProjectModel& project = f.t.app().project;
    QCOMPARE(project.files().size(), std::size_t(3));
    QCOMPARE(project.files()[2].line, 0);
    QCOMPARE(f.explorer.fileDialogFolder(), f.t.folder.path() + "shared/");
    QCOMPARE(f.Texts().last(), QString::fromStdString(lib));
    QCOMPARE(f.documents().Frames().size(), std::size_t(1));
  }

  void clicksOpenFilesAndSetAsMainMovesTheBoldMark() {
    ExplorerFixture f;
    f.Click(f.Item(2));  // missing: nothing happens
    QVERIFY(f.documents().Frames().empty());
    f.Click(f.Item(1));
    QVERIFY(f.documents().FindByPath(f.input));
    f.Click(f.Item(0));
    f.Click(f.Item(1));  // activates, does not open twice
    QCOMPARE(f.documents().Frames().size(), std::size_t(2));
    QCOMPARE(f.documents().ActiveFrame()->Path(), f.input);

    ProjectModel& project = f.t.app().project;
    f.explorer.tree()->setCurrentItem(f.Item(1));
    f.explorer.SetAsMainFile();
    QCOMPARE(f.Texts().mid(0, 2), (QStringList{"Main.qxa", "src/Input.qxa (bold)"}));
    QCOMPARE(project.files()[0].path, f.input);
    QVERIFY(project.modified);
  }

  void removingTheMainFileClosesItsDocumentAndMarksTheNext() {
    ExplorerFixture f;
    ChildFrame* frame = f.documents().OpenPath(f.main);
    QTest::keyClicks(frame->view()->control(), "unsaved ");
    f.explorer.tree()->setCurrentItem(f.Item(0));
    f.t.prompter.Queue(PromptAnswer::No);
    f.explorer.RemoveFromProject();
    QCOMPARE(f.Texts().size(), 3);

    f.explorer.RemoveFromProject();  // Yes
    QCOMPARE(f.t.prompter.prompts.size(), std::size_t(2));  // no save question for the closed document
    QCOMPARE(QString::fromStdString(f.t.prompter.prompts[1].text),
             QString("Are you sure you want to remove the source file named Main.qxa"));
    QVERIFY(!f.documents().FindByPath(f.main));
    QCOMPARE(f.t.app().project.files().size(), std::size_t(1));
    QCOMPARE(f.Texts().first(), QString("src/Input.qxa (bold)"));
    QCOMPARE(f.t.folder.Read("pong/Main.qxa"), std::string("PRINT 1\r\n"));  // the file itself stays
  }

  void filesGoneFromDiskCanBeDroppedOrLocated() {
    ExplorerFixture f;
    ProjectModel& project = f.t.app().project;
    std::remove(f.input.c_str());
    f.t.prompter.Queue(PromptAnswer::Yes);
    f.explorer.OpenAllFiles();
    QCOMPARE(QString::fromStdString(f.t.prompter.prompts.at(0).text),
             QString::fromStdString("The file " + f.input + " does not exist, do you wish to remove it from your project?"));
    QCOMPARE(project.files().size(), std::size_t(1));
    QCOMPARE(f.Texts().size(), 2);
    QVERIFY(f.documents().FindByPath(f.main));

    // Locating the missing include puts the found file into the project in its place.
    const std::string found = f.t.folder.Write("found/Gone.qxa", "PRINT 4\r\n");
    QString startedIn;
    f.explorer.chooseSourceFile = [&](const QString&, const QString& folder) {
      startedIn = folder;
      return QString::fromStdString(found);
    };
    f.explorer.tree()->setCurrentItem(f.Item(1));
    f.explorer.LocateFile();
    QCOMPARE(startedIn, QString::fromStdString(f.t.app().paths().programDirectory));
    QCOMPARE(f.Texts(), (QStringList{"Main.qxa (bold)", QString::fromStdString(found)}));
    QCOMPARE(project.files().size(), std::size_t(2));
    QCOMPARE(project.files()[1].path, found);
    QVERIFY(f.documents().FindByPath(found));
  }

  void movedProjectShowsNamesRelativeToItsNewFolder() {
    ExplorerFixture f;
    const std::string copied = f.t.folder.Write("pong2/Main.qxa", "PRINT 1\r\n");
    f.t.app().project.SetFilePath(0, copied);
    f.explorer.RenameFile(f.main, copied);
    QCOMPARE(f.Texts().first(), QString::fromStdString(copied) + " (bold)");
    f.t.app().project.directory = f.t.folder.path() + "pong2/";
    f.explorer.Rebase(f.t.app().project.directory);
    f.explorer.SetRoot("pong2", f.t.app().project.directory + "pong2.qxpro");
    QCOMPARE(f.Texts().first(), QString("Main.qxa (bold)"));
    QCOMPARE(f.explorer.tree()->topLevelItem(0)->text(0), QString("pong2"));
    QCOMPARE(f.explorer.tree()->topLevelItem(0)->toolTip(0), QString::fromStdString(f.t.folder.path() + "pong2/pong2.qxpro"));
    f.explorer.Reset();
    QCOMPARE(f.explorer.tree()->topLevelItem(0)->text(0), QString("Project"));
    QCOMPARE(f.explorer.tree()->topLevelItem(0)->childCount(), 0);
  }

  void filePropertiesShowSizeAndPermissions() {
    test::ScratchFolder folder;
    const std::string path = folder.Write("Main.qxa", "12345");
    ::chmod(path.c_str(), 0640);
    FilePropertiesDialog dialog(QString::fromStdString(path));
    QCOMPARE(dialog.windowTitle(), QString("Main.qxa Properties"));
    QVERIFY(dialog.findChild<QLabel*>("size")->text().startsWith("5 "));
    QCOMPARE(dialog.findChild<QLabel*>("permissions")->text(), QString("rw-r-----"));
  }
};

QTEST_MAIN(ProjectExplorerGuiTest)
#include "ProjectExplorerGuiTest.moc"
