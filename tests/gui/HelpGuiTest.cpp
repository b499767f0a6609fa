// The help browser in the main window: pages in tabs, the example program of the active tab on tab
// switches and navigation, command help with and without new tabs, failed navigations, the Browser
// commands, Escape, the welcome page, and F5 on an example page building and running the example.
#include <sys/stat.h>
#include <unistd.h>
#include <QAction>
#include <QLineEdit>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QToolBar>
#include <QtTest>
#include <filesystem>

#include "GuiTestSupport.h"
#include "core/build/CompilerContract.h"
#include "core/build/OutputList.h"
#include "gui/app/DocumentArea.h"
#include "gui/build/BuildCommands.h"
#include "gui/build/COutputBar.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/MainFrame.h"
#include "gui/help/CHelp.h"
#include "gui/help/HelpBrowser.h"
#include "gui/help/HelpFindBar.h"
#include "gui/help/HelpFrame.h"
#include "gui/help/RunExampleBalloon.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

using test::WaitFor;

// A small help folder: contents with links, an ordinary page, an example page in upper case and a
// page without a title.
void WriteHelp(const test::ScratchFolder& folder) {
  folder.Write("sdk/Help/main.htm",
               "<html><head><title>Contents</title></head><body><h1>Contents</h1>"
               "<a href=\"Commands/EXAMPLE.QXA.HTM\">example</a> <a href=\"https://example.org/\">web</a>"
               "<p>needle one</p><p>Needle two</p></body></html>");
  folder.Write("sdk/Help/Commands/plain.htm", "<html><head><title>PLAIN</title></head><body>plain</body></html>");
  folder.Write("sdk/Help/Commands/EXAMPLE.QXA.HTM",
               "<html><head><title>EXAMPLE example</title></head><body>run me</body></html>");
  folder.Write("sdk/Help/Commands/EXAMPLE.QXA", "PRINT 1\r\n");
  folder.Write("sdk/Help/Commands/untitled.htm", "<html><body>no title</body></html>");
}

}  // namespace

class HelpGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    setenv(kInstanceVariable, ("gui-test-" + std::to_string(getpid())).c_str(), 1);
    unsetenv("XDG_RUNTIME_DIR");
  }

  void theActiveExamplePageDecidesWhatTheCompileCommandsBuild() {
    test::TestApp t("OnStartup=0\r\n", {}, WriteHelp);
    MainFrame& frame = *t.app().frame();
    HelpBrowser& help = frame.helpBrowser();
    const std::string commands = t.folder.path() + "sdk/Help/Commands/";
    const std::string example = commands + "EXAMPLE.QXA";
    QSignalSpy firstExample(&help, &HelpBrowser::firstExampleShown);

    HelpFrame* tab = help.OpenInNewTab(commands + "EXAMPLE.QXA.HTM");
    QCOMPARE(help.exampleSource(), example);
    QCOMPARE(frame.buildCommands().helpExampleSource, example);
    QCOMPARE(frame.documentArea().Title(tab), QString("EXAMPLE example"));
    QCOMPARE(firstExample.count(), 1);
    // The balloon points at Compile and Run and hides itself after four seconds.
    auto* balloon = frame.findChild<RunExampleBalloon*>("runExampleBalloon");
    QVERIFY(balloon && balloon->isVisible());
    QVERIFY(balloon->hideTimer()->isActive());
    QCOMPARE(balloon->hideTimer()->interval(), 4000);
    balloon->hideTimer()->start(0);
    WaitFor([&] { return !balloon->isVisible(); });
    // With no project, the compile commands still build the example.
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(CommandId::CompileAndRun)->isEnabled());
    QVERIFY(!frame.Action(CommandId::CompileDebug)->isEnabled());

    // An ordinary page in the same tab empties it; Back restores it, and the balloon does not come again.
    QVERIFY(tab->view()->Navigate(commands + "plain.htm"));
    QCOMPARE(help.exampleSource(), std::string());
    QCOMPARE(frame.buildCommands().helpExampleSource, std::string());
    frame.UpdateCommandStates();
    QVERIFY(frame.Action(CommandId::GoBack)->isEnabled());
    frame.Execute(CommandId::GoBack);
    QCOMPARE(help.exampleSource(), example);
    QCOMPARE(firstExample.count(), 1);

    // A source tab empties it, the help tab brings it back, closing the help tab empties it.
    frame.documents().NewDocument();
    QCOMPARE(frame.buildCommands().helpExampleSource, std::string());
    frame.documentArea().Activate(tab);
    QCOMPARE(frame.buildCommands().helpExampleSource, example);
    help.CloseFrame(tab);
    QCOMPARE(frame.buildCommands().helpExampleSource, std::string());

    // Every new tab has its own first example.
    help.OpenInNewTab(commands + "EXAMPLE.QXA.HTM");
    QCOMPARE(firstExample.count(), 2);
  }

  void commandHelpOpensTabsByTheOpenHelpInNewTabRule() {
    test::TestApp t("OnStartup=0\r\nOpenHelpInNewTab=FALSE\r\n", {}, WriteHelp);
    MainFrame& frame = *t.app().frame();
    HelpBrowser& help = frame.helpBrowser();
    const std::string mainPage = t.folder.path() + "sdk/Help/main.htm";

    // No help tab open: command help opens one.
    frame.OpenHelpPage("commands\\plain.htm");  // the keyword files' form, found whatever the case
    QCOMPARE(help.frames().size(), std::size_t{1});
    QCOMPARE(help.frames()[0]->view()->PagePath(), t.folder.path() + "sdk/Help/Commands/plain.htm");
    help.CloseFrame(help.frames()[0]);

    // The main help command always opens a new tab.
    frame.Execute(CommandId::MainHelp);
    frame.Execute(CommandId::MainHelp);
    QCOMPARE(help.frames().size(), std::size_t{2});
    for (HelpFrame* tab : help.frames()) QCOMPARE(tab->view()->PagePath(), mainPage);
    QCOMPARE(help.ActiveFrame(), help.frames()[1]);

    // Command help navigates the first tab opened and brings it to the front.
    frame.OpenHelpPage("commands\\plain.htm");
    QCOMPARE(help.frames().size(), std::size_t{2});
    QCOMPARE(help.ActiveFrame(), help.frames()[0]);
    QCOMPARE(help.frames()[0]->view()->PagePath(), t.folder.path() + "sdk/Help/Commands/plain.htm");
    QCOMPARE(help.frames()[1]->view()->PagePath(), mainPage);

    t.app().settings().OpenHelpInNewTab = true;
    frame.OpenHelpPage("main.htm");
    QCOMPARE(help.frames().size(), std::size_t{3});
    QCOMPARE(help.ActiveFrame(), help.frames()[2]);
  }

  void aFailedNavigationOrAWebLinkLeavesThePageAsItWas() {
    test::TestApp t("OnStartup=0\r\n", {}, WriteHelp);
    const std::string help = t.folder.path() + "sdk/Help/";
    const std::string fifo = help + "pipe.htm";
    QCOMPARE(mkfifo(fifo.c_str(), 0600), 0);
    HelpFrame* tab = t.app().frame()->helpBrowser().OpenInNewTab(help + "main.htm");
    CHelp* view = tab->view();
    const QString text = view->toPlainText();
    QSignalSpy external(view, &CHelp::externalLinkRequested);

    for (const std::string& wrong : {help + "missing.htm", fifo, help + "Commands"}) {
      QVERIFY(!view->Navigate(wrong));
      QCOMPARE(view->PagePath(), help + "main.htm");
      QCOMPARE(view->toPlainText(), text);
    }
    view->setSource(QUrl("https://example.org/"));
    view->setSource(QUrl("ftp://example.org/file.htm"));
    QCOMPARE(external.count(), 1);
    QCOMPARE(external[0][0].toUrl(), QUrl("https://example.org/"));
    QCOMPARE(view->PagePath(), help + "main.htm");
    QVERIFY(!view->isBackwardAvailable());

    // A page deleted since it was shown: Refresh and Back keep what is shown.
    QVERIFY(view->Navigate(help + "Commands/plain.htm"));
    std::filesystem::remove(help + "main.htm");
    view->backward();
    QCOMPARE(view->PagePath(), help + "Commands/plain.htm");
    std::filesystem::remove(help + "Commands/plain.htm");
    view->reload();
    QCOMPARE(view->toPlainText(), QString("plain"));
  }

  void browserCommandsZoomFindCaptionAndEscape() {
    test::TestApp t("OnStartup=0\r\n", {}, WriteHelp);
    MainFrame& frame = *t.app().frame();
    HelpBrowser& help = frame.helpBrowser();
    QMenu* browserMenu = frame.menuBar()->findChild<QMenu*>("BrowserMenu");
    frame.UpdateCommandStates();
    QVERIFY(!browserMenu->menuAction()->isVisible());
    QVERIFY(!frame.Action(CommandId::Refresh)->isEnabled());

    HelpFrame* tab = help.OpenInNewTab(t.folder.path() + "sdk/Help/main.htm");
    CHelp* view = tab->view();
    QCOMPARE(frame.documentArea().Title(tab), QString("Contents"));
    QVERIFY(frame.windowTitle().endsWith(" - Contents"));
    frame.UpdateCommandStates();
    QVERIFY(browserMenu->menuAction()->isVisible());
    QVERIFY(frame.Action(CommandId::ZoomMedium)->isChecked());

    // Five text sizes, smallest to largest, each checked in the menu while it is shown.
    const qreal standard = view->font().pointSizeF();
    frame.Execute(CommandId::ZoomLargest);
    QCOMPARE(view->zoomLevel(), 4);
    QVERIFY(view->font().pointSizeF() > standard);
    frame.Execute(CommandId::ZoomSmallest);
    QCOMPARE(view->zoomLevel(), 0);
    QVERIFY(view->font().pointSizeF() < standard);
    QVERIFY(frame.Action(CommandId::ZoomSmallest)->isChecked());
    QVERIFY(!frame.Action(CommandId::ZoomLargest)->isChecked());
    frame.Execute(CommandId::ZoomMedium);
    QCOMPARE(view->font().pointSizeF(), standard);

    // Find in page: case-blind by default, wrapping around, "Not found" for text that is not there.
    frame.Execute(CommandId::FindAndReplace);
    HelpFindBar* find = tab->findBar();
    QVERIFY(find->isVisibleTo(tab));
    find->textEdit()->setText("needle");
    QVERIFY(find->Find(false));
    QCOMPARE(view->textCursor().selectedText(), QString("needle"));
    QVERIFY(find->Find(false));
    QCOMPARE(view->textCursor().selectedText(), QString("Needle"));
    QVERIFY(find->Find(false));  // wrapped to the first
    QCOMPARE(view->textCursor().selectedText(), QString("needle"));
    find->textEdit()->setText("haystack");
    QVERIFY(!find->Find(false));
    QTest::keyClick(find->textEdit(), Qt::Key_Escape);
    QVERIFY(!find->isVisibleTo(tab));

    // A page without a title shows its file name.
    QVERIFY(view->Navigate(t.folder.path() + "sdk/Help/Commands/untitled.htm"));
    QCOMPARE(frame.documentArea().Title(tab), QString("untitled"));

    // Escape in the page closes the tab, and nothing is asked.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(help.frames().empty());
    QVERIFY(frame.documentArea().Pages().empty());
    QVERIFY(t.prompter.prompts.empty());
  }

  void theWelcomePageOpensAtStartUpUnlessLaunchCfgSaysNo() {
    for (const bool wanted : {true, false}) {
      test::TestApp t("OnStartup=0\r\nMainHelpURL=Commands\\plain.htm\r\n", {}, [&](const test::ScratchFolder& f) {
        WriteHelp(f);
        f.Write("launch.cfg", wanted ? "[LAUNCH FILES]\r\nIntroOn=Yes\r\n" : "[LAUNCH FILES]\r\nIntroOn=no\r\n");
      });
      HelpBrowser& help = t.app().frame()->helpBrowser();
      QCOMPARE(help.frames().size(), std::size_t{wanted ? 1u : 0u});
      if (wanted) {
        QCOMPARE(help.ActiveFrame(), help.frames()[0]);
        QCOMPARE(help.frames()[0]->view()->PagePath(), t.folder.path() + "sdk/Help/Commands/plain.htm");
      }
    }
  }

  void compileAndRunOnAnExamplePageBuildsAndRunsTheExample() {
    test::TestApp t;
    std::filesystem::copy(ORDWELL_STAGED_SDK, t.folder.path() + "sdk",
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    MainFrame& frame = *t.app().frame();
    frame.helpBrowser().OpenInNewTab(t.folder.path() + "sdk/Help/commands/text/print.qxa.htm");
    frame.UpdateCommandStates();
    BuildCommands& build = frame.buildCommands();
    frame.Execute(CommandId::CompileAndRun);
    const auto shows = [&](const QString& text) {
      const QTableWidget* grid = build.outputBar().grid();
      for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column)
          if (grid->item(row, column) && grid->item(row, column)->text().contains(text)) return true;
      return false;
    };
    WaitFor([&] {
      return !build.IsCompiling() &&
             (shows("Compilation Successful") || build.outputBar().list().Count(OutputKind::Error) > 0);
    });
    QVERIFY(shows("Compilation Successful"));
    // There is no project: what compiled is the example of the page.
    QVERIFY(t.app().project().files().empty());
    QVERIFY(t.prompter.prompts.empty());
  }
};

QTEST_MAIN(HelpGuiTest)
#include "HelpGuiTest.moc"
