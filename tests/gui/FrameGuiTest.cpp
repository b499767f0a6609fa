// The main window's own behaviour: looks, tab groups, the outside libraries of the Help menu and
// the desktop file association.
#include <QTabBar>
#include <QToolBar>
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/app/FileAssociation.h"
#include "gui/app/DocumentArea.h"
#include "gui/app/Profile.h"
#include "gui/build/BuildCommands.h"
#include "gui/build/COutputBar.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/DesktopIntegration.h"
#include "gui/frame/MainFrame.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/CWorkSpaceBar2.h"

using namespace ordwell;
using namespace ordwell::gui;

// Qt Test runs each private slot as a test of its own. All slots except the last build their own
// TestApp, so tabs, docks and prompts left by one are not seen by the next.
class FrameGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void theLookPersistsEvenWhenUnknown() {
    test::TestApp t;
    // The command id doubles as the stored value: executing 32837 must leave 32837 under
    // ApplicationLook and check the action with that same id.
    t.app().frame()->Execute(static_cast<CommandId>(32837));
    QCOMPARE(t.app().profile().Integer("ApplicationLook", 0), 32837);
    QVERIFY(t.app().frame()->Action(static_cast<CommandId>(32837))->isChecked());
    // The number must reach the profile as passed. Replacing 40000 by a default look before
    // storing it would fail the next check.
    t.app().frame()->ApplyLook(40000);
    QCOMPARE(t.app().profile().Integer("ApplicationLook", 0), 40000);
  }

  void tabsMoveBetweenGroupsAsTheirRulesAllow() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    DocumentArea& area = frame.documentArea();
    ChildFrame* first = frame.documents().NewDocument();
    // Recomputes the enabled states, so it has to follow a change to the tabs and precede the
    // isEnabled checks that depend on it.
    frame.UpdateCommandStates();
    QVERIFY(!frame.Action(CommandId::NewVerticalTabGroup)->isEnabled());  // the only tab stays
    ChildFrame* second = frame.documents().NewDocument();
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(CommandId::NewVerticalTabGroup)->isEnabled());
    // Both tabs still share one group, so there is no next group to move to.
    QVERIFY(!frame.Action(CommandId::MoveToNextTabGroup)->isEnabled());
    frame.Execute(CommandId::NewVerticalTabGroup);
    QCOMPARE(area.GroupCount(), 2);
    // Only the separation is checked, not which of the two tabs went into the new group.
    QVERIFY(area.GroupOf(first) != area.GroupOf(second));
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(CommandId::MoveToPreviousTabGroup)->isEnabled());
    QVERIFY(!frame.Action(CommandId::NewHorizontalTabGroup)->isEnabled());  // groups lie side by side
    frame.Execute(CommandId::MoveToPreviousTabGroup);
    QCOMPARE(area.GroupCount(), 1);  // the emptied group goes away
    QCOMPARE(area.Pages().size(), std::size_t(2));
  }

  void leavingFullScreenBringsBackExactlyWhatItHid() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    QWidget* output = &frame.buildCommands().outputBar();
    // findChild gives null when no child has the name, which is why the loop at the end tests bar
    // before asking isHidden.
    QToolBar* inPanes[] = {output->findChild<QToolBar*>("OutputToolBar"),
                           frame.properties().findChild<QToolBar*>("propertiesToolBar")};
    // Hidden before full screen starts, so leaving must tell it apart from the bars full screen
    // hid itself. Simply showing every toolbar again would fail the last check.
    frame.editToolBar()->hide();  // the user's choice
    frame.Execute(CommandId::FullScreen);
    QVERIFY(frame.standardToolBar()->isHidden());
    QVERIFY(output->isHidden());
    frame.Execute(CommandId::FullScreen);
    QVERIFY(!frame.standardToolBar()->isHidden());
    QVERIFY(!output->isHidden());
    // isHidden reads the widget's own hidden flag, not its parent's, so these checks catch a bar
    // that was hidden individually and not brought back with its pane.
    for (QToolBar* bar : inPanes) QVERIFY(bar && !bar->isHidden());
    QVERIFY(frame.editToolBar()->isHidden());
  }

  void paneTabsShowWholeCaptionsAfterANarrowLayoutIsRestored() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    // Searches afresh on every call, because restoring a layout can replace the tab bars and a
    // kept pointer could go stale. Returns null while no visible bar with several tabs starts with
    // Solution Explorer.
    const auto paneTabs = [&frame]() -> QTabBar* {
      for (QTabBar* bar : frame.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly))
        if (bar->isVisible() && bar->count() > 1 && bar->tabText(0) == "Solution Explorer") return bar;
      return nullptr;
    };
    frame.showNormal();
    frame.resize(1200, 800);
    QCoreApplication::processEvents();  // the start's own placement is over
    QVERIFY(paneTabs());
    // Asks for a dock 200 pixels wide, too narrow for the captions. The layout settles through the
    // event loop, hence the polling check that follows.
    frame.resizeDocks({&frame.explorer()}, {200}, Qt::Horizontal);
    QTRY_VERIFY(paneTabs()->width() < paneTabs()->sizeHint().width());  // narrowed by hand
    QCOMPARE(paneTabs()->elideMode(), Qt::ElideNone);                   // and scrolled, not cut
    // Both values are saved while the dock is still narrow, so RestorePlacement has the cramped
    // layout to work from.
    t.app().profile().SetValue("WindowGeometry", frame.saveGeometry());
    t.app().profile().SetValue("WindowState", frame.saveState());
    frame.RestorePlacement();  // the layout restores its own tab bars, narrow
    // The null test comes first because the bar may be missing for a moment while the layout is
    // rebuilt.
    QTRY_VERIFY(paneTabs() && paneTabs()->width() >= paneTabs()->sizeHint().width());
    QCOMPARE(paneTabs()->elideMode(), Qt::ElideNone);
  }

  void missingOutsideLibrariesAreReported() {
    test::TestApp t;
    t.app().frame()->Execute(CommandId::OpenStore);
    t.app().frame()->Execute(CommandId::AboutDialect);
    // The prompter records messages in the order they were raised: index 0 belongs to OpenStore,
    // index 1 to AboutDialect.
    QCOMPARE(t.prompter.prompts.size(), std::size_t(2));
    QCOMPARE(QString::fromStdString(t.prompter.prompts[0].text), QString("Failed to load Store DLL"));
    QCOMPARE(QString::fromStdString(t.prompter.prompts[0].caption), QString("Error"));
    QCOMPARE(QString::fromStdString(t.prompter.prompts[1].text), QString("Could not locate QXP status dll"));
  }

  void fileAssociationWritesTheDesktopFilesAgain() {
    test::ScratchFolder folder;
    // The desktop tools the association runs keep their own records below these folders.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder.path() + "config"));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(folder.path()));
    const std::string entry = std::string("applications/") + kDesktopEntryName;
    // An entry that already exists with wrong content proves that the association overwrites it
    // instead of skipping files it finds.
    folder.Write(entry, "damaged");
    AssociateProjectAndSourceFiles("/opt/ordwell/bin/ordwell", folder.path());
    // The quotes keep a program path with spaces in one piece, and %f is where the desktop puts
    // the file being opened.
    QVERIFY(folder.Read(entry).find("Exec=\"/opt/ordwell/bin/ordwell\" %f") != std::string::npos);
    QVERIFY(folder.Read("mime/packages/ordwell-qubrix.xml").find("*.qxpro") != std::string::npos);
    QVERIFY(folder.Read("icons/hicolor/scalable/apps/org.ordwell.Ordwell.svg").find("<svg") != std::string::npos);
  }
};

QTEST_MAIN(FrameGuiTest)
#include "FrameGuiTest.moc"
