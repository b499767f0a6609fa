// The project explorer pane as a view of the project session: the tree with its bold main file and
// missing files, its toolbars and menus, clicks that open files, and the folder and properties
// commands it carries out itself. The workflows behind its buttons are tested in core.
#include <sys/stat.h>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectSession.h"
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

// A project "pong" with a main file, an include in a subfolder and an include that is missing,
// opened in the window.
struct ExplorerFixture {
  // Binds a reference to the pane inside t, which works because t is declared before explorer and
  // members are built in that order.
  ExplorerFixture() : explorer(t.app().frame()->explorer()) {
    // The window is shown and the pane brought to the front so that rows have a place on the
    // screen for the simulated clicks.
    t.app().frame()->show();
    explorer.raise();
    main = t.folder.Write("pong/Main.qxa", "PRINT 1\r\n");
    input = t.folder.Write("pong/src/Input.qxa", "PRINT 2\r\n");
    // Only the path is made up; the file is never written, so the project refers to something that
    // is not on disk.
    gone = t.folder.path() + "elsewhere/Gone.qxa";
    // The first include is written with a backslash and must still lead to pong/src/Input.qxa. The
    // second is a full path outside the project folder.
    const std::string file =
        t.folder.Write("pong/pong.qxpro",
                       "project name=pong\r\nmain=Main.qxa\r\ninclude1=src\\Input.qxa\r\ninclude2=" + gone + "\r\n");
    t.app().frame()->projectSession().ReadIntoEmptyProject(file);
    // Starts each test with no open document, so that the frames counted later come from clicks.
    documents().CloseAllSourceDocuments();
    // Both hooks record their path instead of opening a window, and they share one list, so it
    // also shows the order of the calls.
    explorer.showFolder = [this](const std::string& folder) { shown.push_back(folder); };
    explorer.showFileProperties = [this](const std::string& path) { shown.push_back(path); };
  }

  // Files are the children of the single project item: 0 is the main file, 1 the include in the
  // subfolder, 2 the missing one.
  QTreeWidgetItem* Item(int index) const { return explorer.tree()->topLevelItem(0)->child(index); }
  QStringList Texts() const {
    QStringList texts;
    for (int i = 0; i < explorer.tree()->topLevelItem(0)->childCount(); ++i)
      texts << Item(i)->text(0) + (Item(i)->font(0).bold() ? " (bold)" : "");
    return texts;
  }
  void Click(QTreeWidgetItem* item) {
    // visualItemRect answers in the viewport's coordinates, so the click has to go to the viewport
    // and not to the tree itself.
    QTest::mouseClick(explorer.tree()->viewport(), Qt::LeftButton, {}, explorer.tree()->visualItemRect(item).center());
  }
  QStringList MenuTexts(QTreeWidgetItem* item) {
    // The caller owns the menu that is returned; it is read without being shown. Separators become
    // "-" so that the grouping is compared too.
    std::unique_ptr<QMenu> menu(explorer.CreateContextMenu(item));
    QStringList texts;
    for (QAction* action : menu->actions()) texts << (action->isSeparator() ? "-" : action->text());
    return texts;
  }
  DocumentManager& documents() { return t.app().frame()->documents(); }

  test::TestApp t;
  CWorkSpaceBar& explorer;
  std::string main, input, gone;
  std::vector<std::string> shown;
};

}  // namespace

class ProjectExplorerGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void showsTheProjectWithToolbarsAndMenusForEachKindOfItem() {
    ExplorerFixture f;
    // Files below the project folder appear relative to it, and the one outside keeps its full
    // path.
    QCOMPARE(f.Texts(), (QStringList{"Main.qxa (bold)", "src/Input.qxa", QString::fromStdString(f.gone)}));
    QCOMPARE(f.explorer.tree()->topLevelItem(0)->text(0), QString("pong"));
    QCOMPARE(f.explorer.tree()->topLevelItem(0)->toolTip(0),
             QString::fromStdString(f.t.folder.path() + "pong/pong.qxpro"));

    QTreeWidget* tree = f.explorer.tree();
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    // isVisibleTo asks whether the toolbar would show if the pane did, so the answer does not
    // depend on the state of the window around it. Exactly one of the two toolbars shows for each
    // current item.
    QVERIFY(f.explorer.projectToolBar()->isVisibleTo(&f.explorer));
    QVERIFY(!f.explorer.fileToolBar()->isVisibleTo(&f.explorer));
    tree->setCurrentItem(f.Item(1));
    QVERIFY(!f.explorer.projectToolBar()->isVisibleTo(&f.explorer));
    QVERIFY(f.explorer.fileToolBar()->isVisibleTo(&f.explorer));
    QVERIFY(f.explorer.Action(CommandId::FileProperties)->isEnabled());
    tree->setCurrentItem(f.Item(2));
    // A missing file has no folder to open and no properties to read, so both commands are off for
    // it.
    QVERIFY(!f.explorer.Action(CommandId::OpenContainingFolder)->isEnabled());
    QVERIFY(!f.explorer.Action(CommandId::FileProperties)->isEnabled());

    QCOMPARE(f.MenuTexts(tree->topLevelItem(0)),
             (QStringList{"Add New File", "Import Existing File", "-", "Open All Files", "Open Project Folder"}));
    QCOMPARE(f.MenuTexts(f.Item(2)), (QStringList{"Locate File", "-", "Remove From Project"}));
    QCOMPARE(f.MenuTexts(f.Item(1)), (QStringList{"Set As Main File", "-", "Remove From Project", "-",
                                                  "Open Containing Folder", "Properties"}));

    // The commands act on the current item, so it is chosen before each group of calls: the
    // include for the first two, the project for the last.
    tree->setCurrentItem(f.Item(1));
    f.explorer.OpenContainingFolder();
    f.explorer.ShowProperties();
    tree->setCurrentItem(tree->topLevelItem(0));
    f.explorer.OpenProjectFolder();
    QCOMPARE(f.shown,
             (std::vector<std::string>{f.t.folder.path() + "pong/src/", f.input, f.t.folder.path() + "pong/"}));
  }

  void clicksOpenFilesAndSetAsMainMovesTheBoldMark() {
    ExplorerFixture f;
    f.Click(f.Item(2));  // missing: nothing happens
    QVERIFY(f.documents().Frames().empty());
    f.Click(f.Item(1));
    QVERIFY(f.documents().FindByPath(f.input));
    // Opens the main file so that Input.qxa is no longer the active document; only then does the
    // next click show that it brings an open file back.
    f.Click(f.Item(0));
    f.Click(f.Item(1));  // activates, does not open twice
    QCOMPARE(f.documents().Frames().size(), std::size_t(2));
    QCOMPARE(f.documents().ActiveFrame()->Path(), f.input);

    ProjectModel& project = f.t.app().project();
    f.explorer.tree()->setCurrentItem(f.Item(1));
    // The bold mark moves while the rows keep their places, whereas the model puts the main file
    // at index 0, so Input.qxa is first there.
    f.explorer.Action(CommandId::SetAsMainFile)->trigger();
    QCOMPARE(f.Texts().mid(0, 2), (QStringList{"Main.qxa", "src/Input.qxa (bold)"}));
    QCOMPARE(project.files()[0].path, f.input);
    QVERIFY(project.modified());
  }

  void filePropertiesShowSizeAndPermissions() {
    test::ScratchFolder folder;
    // Five bytes of text give the "5 " that the size label must begin with; the wording after the
    // number is left open.
    const std::string path = folder.Write("Main.qxa", "12345");
    ::chmod(path.c_str(), 0640);
    // The labels are filled by the constructor, so the dialog need not be shown.
    FilePropertiesDialog dialog(QString::fromStdString(path));
    QCOMPARE(dialog.windowTitle(), QString("Main.qxa Properties"));
    QVERIFY(dialog.findChild<QLabel*>("size")->text().startsWith("5 "));
    // Octal 640 read digit by digit: 6 is rw-, 4 is r--, 0 is ---. The mode is set explicitly
    // because that of a new file depends on the umask.
    QCOMPARE(dialog.findChild<QLabel*>("permissions")->text(), QString("rw-r-----"));
  }
};

QTEST_MAIN(ProjectExplorerGuiTest)
#include "ProjectExplorerGuiTest.moc"
