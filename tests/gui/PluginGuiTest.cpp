// Plug-ins in the main window: the Plugins submenu numbered and renumbered, the Plugin Manager's
// check boxes, About and OK, plug-in messages in the Output pane, and the events of a real build.
#include <unistd.h>
#include <QAction>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <filesystem>

#include "GuiTestSupport.h"
#include "core/build/CompilerContract.h"
#include "core/build/OutputList.h"
#include "core/plugins/PluginHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectSession.h"
#include "gui/build/BuildCommands.h"
#include "gui/build/COutputBar.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/MainFrame.h"
#include "gui/plugins/PluginCommands.h"
#include "gui/plugins/PluginManagerDialog.h"
#include "platform/Files.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

using test::WaitFor;

// An application whose Plugins folder holds copies of the named libraries.
std::unique_ptr<test::TestApp> AppWithPlugins(const std::vector<std::string>& files, const std::string& enabled) {
  // Handed to TestApp's constructor instead of being run afterwards, so the libraries can be in
  // the Plugins folder by the time the application looks there.
  const auto install = [&](const test::ScratchFolder& folder) {
    platform::MakeDirectories(folder.path() + "bin/Plugins");
    for (const std::string& file : files) {
      // The libraries come from two build folders: EventLog.so and ProjectTools.so from the
      // examples, others such as Probe.so from the tests' own. The file name is joined on without
      // a separator, so both macros must end in a slash.
      const bool example = file == "EventLog.so" || file == "ProjectTools.so";
      std::filesystem::copy_file(std::string(example ? ORDWELL_EXAMPLE_PLUGINS : ORDWELL_TEST_PLUGINS) + file,
                                 folder.path() + "bin/Plugins/" + file);
    }
  };
  // The enabled plug-ins are file names joined by #, as in "Probe.so#ProjectTools.so". A library
  // that is copied but not named here is installed yet disabled.
  return std::make_unique<test::TestApp>("OnStartup=0\r\nEnabledPlugins=" + enabled + "\r\n",
                                         std::vector<std::string>{}, install);
}

// Looks the menu up by object name; the result is null if no menu carries it, and callers use it
// unchecked.
QMenu* PluginsMenu(MainFrame& frame) { return frame.findChild<QMenu*>("PluginsMenu"); }

// The submenu as the user sees it after opening the Tools menu: "name=number" for each item.
QStringList ShownPluginsMenu(MainFrame& frame) {
  QMenu* menu = PluginsMenu(frame);
  // Sending the parent menu's signal by hand has the submenu brought up to date without a popup on
  // the screen. Tests that read the submenu after a change call this function first.
  emit qobject_cast<QMenu*>(menu->parentWidget())->aboutToShow();
  QStringList items;
  for (QAction* action : menu->actions()) items << action->text() + "=" + QString::number(action->data().toInt());
  return items;
}

// Keeps only rows of the Message kind, in list order. An empty prefix matches every text, so
// leaving it out returns all messages.
QStringList Messages(MainFrame& frame, const QString& prefix = {}) {
  QStringList texts;
  for (const OutputRow& row : frame.buildCommands().outputBar().list().VisibleRows())
    if (row.kind == OutputKind::Message && QString::fromStdString(row.text).startsWith(prefix))
      texts << QString::fromStdString(row.text);
  return texts;
}

// Runs check on the Plugin Manager that the frame's command opens, then closes it with button.
void WithManager(MainFrame& frame, const std::function<void(PluginManagerDialog&)>& check, const char* button) {
  bool seen = false;
  // Has to be set up before Execute, which does not return while the modal dialog is open. The
  // timer fires in the dialog's own event loop, and the locals captured by reference are still
  // alive then.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<PluginManagerDialog*>(QApplication::activeModalWidget());
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QString("Plugin Manager"));
    // A comparison that fails inside check leaves only check, so the dialog is still closed below.
    check(*dialog);
    seen = true;
    // Any text other than "OK" closes the dialog as Cancel would.
    if (QString(button) == "OK")
      dialog->okButton()->click();
    else
      dialog->reject();
  });
  frame.Execute(CommandId::PluginManager);
  // Catches the case where the command returns without having shown a dialog, which would
  // otherwise pass with nothing checked.
  QVERIFY(seen);
}

}  // namespace

class PluginGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    // Qt Test calls this slot once, before the first test. The process id gives each running copy
    // of the test its own value, and the final 1 replaces one already set in the environment.
    setenv(kInstanceVariable, ("plugin-gui-test-" + std::to_string(getpid())).c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
  }

  void withoutPluginsTheSubmenuAndTheManagerAreEmpty() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    QVERIFY(ShownPluginsMenu(frame).isEmpty());
    // Read after ShownPluginsMenu has refreshed the submenu, so it is the state a user would meet
    // on opening Tools.
    QVERIFY(!PluginsMenu(frame)->menuAction()->isEnabled());
    WithManager(
        frame,
        [](PluginManagerDialog& dialog) {
          QCOMPARE(dialog.list()->topLevelItemCount(), 0);
          QVERIFY(!dialog.aboutButton()->isEnabled());
          QVERIFY(dialog.details()->toPlainText().isEmpty());
        },
        "Cancel");
  }

  void theSubmenuNumbersTheEnabledCommandsAndTheManagerChangesThem() {
    auto t = AppWithPlugins({"EventLog.so", "Probe.so", "ProjectTools.so"}, "Probe.so#ProjectTools.so");
    MainFrame& frame = *t->app().frame();
    // Numbers run on from 33061 across the enabled plug-ins: two commands of Probe, then three of
    // ProjectTools. EventLog.so is installed but not enabled, so it takes no number.
    QCOMPARE(ShownPluginsMenu(frame), QStringList({"Probe 1=33061", "Probe 2=33062", "Project Summary=33063",
                                                   "Toggle Safe Arrays=33064", "Exe From Title=33065"}));
    // A command's message reaches the Output pane.
    PluginsMenu(frame)->actions().at(2)->trigger();
    QCOMPARE(Messages(frame, "ProjectTools"),
             QStringList({"ProjectTools: 0 source files in ; title \"Qubrix Pro Project\"; executable "
                          "\"Application.exe\"; safe arrays on"}));

    WithManager(
        frame,
        [](PluginManagerDialog& dialog) {
          QTreeWidget* list = dialog.list();
          QCOMPARE(list->topLevelItemCount(), 3);
          QStringList rows;
          // Writes each row as its file name and + or - for the check box, which sits in column 0.
          // Disabled plug-ins are listed too, or they could not be enabled here.
          for (int row = 0; row < 3; ++row)
            rows << list->topLevelItem(row)->text(1) +
                        (list->topLevelItem(row)->checkState(0) == Qt::Checked ? "+" : "-");
          QCOMPARE(rows, QStringList({"EventLog.so-", "Probe.so+", "ProjectTools.so+"}));
          // The first row is current when the dialog opens, so the details are filled without a
          // click.
          QCOMPARE(dialog.current(), std::optional<int>(0));
          QVERIFY(dialog.details()->toPlainText().startsWith("Event Log 1.0\n"));
          // Unchecking a row makes it the current one.
          list->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
          QCOMPARE(dialog.current(), std::optional<int>(1));
          QCOMPARE(dialog.details()->toPlainText(), QString("Probe: a plug-in of the tests"));
        },
        "OK");
    // The line breaks on both sides make this match the whole setting, so a leftover "Probe.so#"
    // before the name would fail. The setting in memory is checked separately below.
    QVERIFY(t->folder.Read("bin/Halcyte Editor.cfg").find("\r\nEnabledPlugins=ProjectTools.so\r\n") !=
            std::string::npos);
    QCOMPARE(t->app().settings().EnabledPlugins, std::string("ProjectTools.so"));
    // With Probe off, its two numbers are free and the three remaining commands move down to start
    // at 33061.
    QCOMPARE(ShownPluginsMenu(frame),
             QStringList({"Project Summary=33061", "Toggle Safe Arrays=33062", "Exe From Title=33063"}));
    QVERIFY(PluginsMenu(frame)->menuAction()->isEnabled());
    // Index 1 is now Toggle Safe Arrays, which stood at index 3 before. Running it shows that the
    // renumbered entry still reaches its own command.
    PluginsMenu(frame)->actions().at(1)->trigger();
    QVERIFY(!t->app().project().safeArrays);
    QVERIFY(t->prompter.prompts.empty());
  }

  void aboutGoesToTheSelectedPluginAndCancelChangesNothing() {
    auto t = AppWithPlugins({"EventLog.so", "ProjectTools.so"}, "ProjectTools.so");
    MainFrame& frame = *t->app().frame();
    WithManager(
        frame,
        [](PluginManagerDialog& dialog) {
          dialog.aboutButton()->click();  // the first row, disabled
          dialog.list()->setCurrentItem(dialog.list()->topLevelItem(1));
          dialog.aboutButton()->click();
          // A change to the check box that Cancel has to drop: afterwards the plug-in is still
          // disabled and the setting still names only ProjectTools.so.
          dialog.list()->topLevelItem(0)->setCheckState(0, Qt::Checked);
        },
        "Cancel");
    // About reaches a plug-in even while it is disabled. Its message stays in the Output pane
    // after the dialog is cancelled.
    QCOMPARE(Messages(frame, "EventLog"), QStringList({"EventLog: event 12 (about)"}));
    QCOMPARE(Messages(frame, "ProjectTools"),
             QStringList({"ProjectTools: an example plug-in of Ordwell with three commands in Tools > Plugins"}));
    QVERIFY(!frame.plugins().host().IsEnabled(0));
    QCOMPARE(t->app().settings().EnabledPlugins, std::string("ProjectTools.so"));
  }

  void aBuildTellsTheEnabledPluginsOfItsEventsOnTheUiThread() {
    auto t = AppWithPlugins({"EventLog.so", "Probe.so"}, "EventLog.so#Probe.so");
    // The build gets its own copy of the SDK to write in. Files already in the target are
    // replaced, where the copy would otherwise throw.
    std::filesystem::copy(ORDWELL_STAGED_SDK, t->folder.path() + "sdk",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    MainFrame& frame = *t->app().frame();
    const std::string folder = t->folder.path() + "sdk/Projects/Asteroid Miner/";
    QVERIFY(frame.projectSession().ReadIntoEmptyProject(folder + "Asteroid Miner.qxpro"));
    // Looks at the last message only, so earlier events do not matter here.
    QVERIFY(Messages(frame, "EventLog").endsWith("EventLog: event 5 (project read)"));
    frame.documents().OpenPath(folder + "Field.qxa");
    QVERIFY(Messages(frame, "EventLog").endsWith("EventLog: event 9 (document read)"));

    // Probe sets a project flag while it is told that the compiler starts: the properties pane is
    // refreshed from this thread, never from the compile worker's.
    frame.Execute(CommandId::Compile);
    // Not compiling is also true before the work begins, so the wait asks for the closing message
    // as well.
    WaitFor([&] { return !frame.buildCommands().IsCompiling() && !Messages(frame, "Compilation").isEmpty(); });
    // The whole list is compared: the rows for events 5 and 9 from before the build are gone, and
    // the order is build source, project, then compiler, each as a pair of before and after.
    QCOMPARE(Messages(frame, "EventLog"),
             QStringList({"EventLog: event 6 (build source writing)", "EventLog: event 7 (build source written)",
                          "EventLog: event 2 (project writing)", "EventLog: event 3 (project written)",
                          "EventLog: event 0 (compiler starting)", "EventLog: event 1 (compiler ended)"}));
    // Both enabled plug-ins are told of the same events in the same order.
    QCOMPARE(Messages(frame, "Probe"),
             QStringList({"Probe: 6", "Probe: 7", "Probe: 2", "Probe: 3", "Probe: 0", "Probe: 1"}));
    // The flag that Probe sets during the build, which shows that its change reached the project.
    QVERIFY(t->app().project().localTempFolder);
    QCOMPARE(Messages(frame, "Compilation"), QStringList({"Compilation Successful"}));
  }
};

QTEST_MAIN(PluginGuiTest)
#include "PluginGuiTest.moc"
