// Building from the main window: the sample project with an error in its include compiles through the
// stand-in compiler, the error row names the line and the editor opens the include there; the
// output pane's counts, filters and file; the Input dialog; the commands around the build.
#include <unistd.h>
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>
#include <filesystem>

#include "GuiTestSupport.h"
#include "core/build/BuildResult.h"
#include "core/build/CompilerContract.h"
#include "core/build/CompilerDriver.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectSession.h"
#include "gui/build/BuildCommands.h"
#include "gui/build/COutputBar.h"
#include "gui/build/InputDialog.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"
#include "platform/Files.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

using test::WaitFor;

QStringList GridColumn(QTableWidget* grid, int column) {
  QStringList texts;
  for (int row = 0; row < grid->rowCount(); ++row) texts << grid->item(row, column)->text();
  return texts;
}

}  // namespace

class BuildGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    setenv(kInstanceVariable, ("gui-test-" + std::to_string(getpid())).c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");  // the socket goes into the test's temporary folder
  }

  void anErrorInTheIncludeOpensTheIncludeAtItsLine() {
    test::TestApp t;
    std::filesystem::copy(ORDWELL_STAGED_SDK, t.folder.path() + "sdk",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const std::string folder = t.folder.path() + "sdk/Projects/Asteroid Miner/";
    std::string field;
    QVERIFY(platform::ReadFile(folder + "Field.qxa", field, platform::ReadRules{1 << 20}));
    const auto next = field.find("  NEXT i\r\n");
    QVERIFY(next != std::string::npos);
    field.insert(next + 10, "  NEXT\r\n");  // line 15 of the include closes a loop that is not open
    t.folder.Write("sdk/Projects/Asteroid Miner/Field.qxa", field);

    MainFrame& frame = *t.app().frame();
    QVERIFY(t.app().frame()->projectSession().ReadIntoEmptyProject(folder + "Asteroid Miner.qxpro"));
    BuildCommands& build = frame.buildCommands();
    frame.UpdateCommandStates();
    QVERIFY(!frame.Action(CommandId::CancelCompile)->isEnabled());
    frame.Execute(CommandId::Compile);
    WaitFor([&] { return !build.IsCompiling() && build.outputBar().list().Count(OutputKind::Error) > 0; });

    QTableWidget* grid = build.outputBar().grid();
    const QStringList descriptions = GridColumn(grid, 2);
    const int errorRow =
        static_cast<int>(descriptions.indexOf(QRegularExpression("^NEXT without FOR at line \\d+\\.$")));
    QVERIFY2(errorRow >= 0, qPrintable(descriptions.join("\n")));
    QCOMPARE(grid->item(errorRow, 3)->text(), QString("Field.qxa:15"));  // the file's line, not the build's
    QVERIFY(grid->item(errorRow, 2)->text().startsWith("NEXT without FOR at line "));
    QVERIFY(!frame.findChild<QProgressBar*>("compileProgress")->isVisible());

    // The compiler's message has opened the include at the line.
    const auto activeAt = [&](const char* name, int line) {
      ChildFrame* active = frame.documents().ActiveFrame();
      if (!active || active->doc()->path() != folder + name) return false;
      int caretLine = 0, index = 0;
      active->view()->control()->getCursorPosition(&caretLine, &index);
      return caretLine + 1 == line;
    };
    QVERIFY(activeAt("Field.qxa", 15));
    // So does a double-click on the row, from another document.
    frame.OpenFileAtLine(folder + "Main.qxa", 1);
    QVERIFY(activeAt("Main.qxa", 1));
    emit grid->cellDoubleClicked(errorRow, 2);
    QVERIFY(activeAt("Field.qxa", 15));

    // Go To Project Line leads the same way; build-source line 1 is the main file's first line.
    build.askProjectLine = [] { return std::optional<int>(1); };
    frame.Execute(CommandId::GoToProjectLine);
    QVERIFY(activeAt("Main.qxa", 1));
    QVERIFY(t.prompter.prompts.empty());

    // The build's rows and line map belong to its project: another project starts without them.
    t.app().project().ClearModified();
    t.folder.Write("other/Main.qxa", "PRINT 1\r\n");
    frame.projectSession().OpenProject(t.folder.Write("other/Other.qxpro", "project name=Other\r\nmain=Main.qxa\r\n"));
    QCOMPARE(grid->rowCount(), 0);
    frame.Execute(CommandId::GoToProjectLine);
    QCOMPARE(t.prompter.prompts.back().text,
             std::string("The line count information is not available, please compile your project first"));
  }

  void aBuildShowsTheProgramsOutputAndHidesThePaneItOpened() {
    test::TestApp t("OnStartup=0\r\nShowOutputWindow=TRUE\r\n");
    std::filesystem::copy(ORDWELL_STAGED_SDK, t.folder.path() + "sdk",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    MainFrame& frame = *t.app().frame();
    QVERIFY(frame.projectSession().ReadIntoEmptyProject(t.folder.path() +
                                                        "sdk/Projects/Asteroid Miner/Asteroid Miner.qxpro"));
    BuildCommands& build = frame.buildCommands();
    COutputBar& pane = build.outputBar();
    const auto shown = [&] { return GridColumn(pane.grid(), 2); };
    pane.hide();
    frame.UpdateCommandStates();
    frame.Execute(CommandId::Compile);
    QVERIFY(!pane.isHidden());
    WaitFor([&] { return !build.IsCompiling() && shown().contains(kCompilationSuccessful); });
    QVERIFY(pane.isHidden());  // the pane the build opened goes again

    frame.UpdateCommandStates();  // as the window does when idle: compiling may start again
    frame.Execute(CommandId::CompileAndRun);
    WaitFor([&] { return shown().contains("Collect the ore, avoid the rocks."); });
    QVERIFY(!pane.isHidden());  // it stays for the program's output
    const QStringList rows = shown();
    QCOMPARE(rows.indexOf("Asteroid Miner") + 1, rows.indexOf("Collect the ore, avoid the rocks."));
    QVERIFY(rows.indexOf(kCompilationSuccessful) < rows.indexOf("Asteroid Miner"));
  }

  void theCommandsAroundTheBuild() {
    test::TestApp t;
    MainFrame& frame = *t.app().frame();
    BuildCommands& build = frame.buildCommands();
    frame.Execute(CommandId::GoToProjectLine);
    QCOMPARE(t.prompter.prompts.size(), std::size_t{1});
    QCOMPARE(t.prompter.prompts[0].text,
             std::string("The line count information is not available, please compile your project first"));

    t.app().project().ClearModified();
    t.app().project().commandLineArguments = "-old";
    std::string asked;
    build.askText = [&](const std::string& prompt, const std::string& initial) {
      asked = prompt + "|" + initial;
      return std::string();
    };
    frame.Execute(CommandId::CommandArguments);
    QCOMPARE(asked, std::string("Enter the application command line arguments|-old"));
    QCOMPARE(t.app().project().commandLineArguments, std::string());  // an emptied dialog empties them
    QVERIFY(!t.app().project().modified());

    frame.UpdateCommandStates();  // the empty project has no files, and nothing was built
    for (const CommandId id : {CommandId::Compile, CommandId::CompileAndRun, CommandId::CompileDebug,
                               CommandId::CompileStepThrough, CommandId::CancelCompile, CommandId::ExecuteLastBuild})
      QVERIFY(!frame.Action(id)->isEnabled());
  }

  void theOutputPaneCountsFiltersAndWrites() {
    bool showOutputWindow = true;
    COutputBar pane(showOutputWindow);
    pane.AddOutputMessage("Syntax error at line 12.", OutputKind::Error);
    pane.AddOutputMessage("No icon is specified for the final exe", OutputKind::Warning);
    pane.AddOutputMessage("Compiling", OutputKind::Message);
    QCOMPARE(pane.toggle(OutputKind::Error)->text(), QString("1 Error"));
    QCOMPARE(pane.toggle(OutputKind::Message)->text(), QString("2 Messages"));
    QCOMPARE(GridColumn(pane.grid(), 3), (QStringList{"", "12", "", ""}));

    pane.toggle(OutputKind::Warning)->trigger();
    QCOMPARE(GridColumn(pane.grid(), 1), (QStringList{"1", "2", "4"}));
    QCOMPARE(pane.toggle(OutputKind::Warning)->text(), QString("1 Warning"));
    int opened = 0;
    QObject::connect(&pane, &COutputBar::buildLineActivated, [&](int line) { opened = line; });
    emit pane.grid()->cellDoubleClicked(1, 2);
    QCOMPARE(opened, 13);

    test::ScratchFolder folder;
    pane.chooseOutputFile = [&] { return QString::fromStdString(folder.path() + "out.txt"); };
    pane.WriteToFile();
    QCOMPARE(folder.Read("out.txt"),
             std::string("Welcome to Qubrix Professional Editor\r\nSyntax error at line 12.\r\nCompiling\r\n"));

    // A pane the build opened hides again when the build succeeds.
    pane.hide();
    pane.ShowForBuild(false);
    QVERIFY(!pane.isHidden());
    pane.AddOutputMessage(kCompilationSuccessful, OutputKind::Message);
    QVERIFY(pane.isHidden());
    pane.Clear();
    QCOMPARE(pane.grid()->rowCount(), 0);
    QCOMPARE(pane.toggle(OutputKind::Error)->text(), QString("0 Errors"));
  }

  void theInputDialogKeepsTheInitialTextOnCancel() {
    InputDialog cancelled("Enter the to do text", "initial", nullptr);
    QCOMPARE(cancelled.edit()->selectedText(), QString("initial"));
    cancelled.edit()->setText("changed");
    cancelled.reject();
    QCOMPARE(cancelled.result(), QString("initial"));

    InputDialog emptied("Prompt", "initial", nullptr);
    emptied.edit()->clear();
    emptied.accept();
    QCOMPARE(emptied.result(), QString());
  }
};

QTEST_MAIN(BuildGuiTest)
#include "BuildGuiTest.moc"
