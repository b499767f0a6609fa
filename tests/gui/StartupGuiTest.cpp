// Start-up of the real application object and main window.
#include <QtTest>

#include "GuiTestSupport.h"
#include "core/project/ProjectSession.h"
#include "core/support/TestSupport.h"
#include "gui/app/Profile.h"
#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"

using namespace ordwell;
using namespace ordwell::gui;

namespace {

// Starts App on scratch folders and checks what it makes of the settings file, the command line
// and the stored recent list: the project opened, the window title, LastProject and the prompts.
// Everything App is to find at start-up has to be written before InitInstance runs. Slots that
// need control over those files build App themselves; the others go through TestApp, which takes
// the settings text and arguments directly. This project text is shared by two slots and lists a
// main file and no includes.
const char* kProject = "project name=Pong\r\nmain=Main.qxa\r\n";

}  // namespace

class StartupGuiTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void commandLineProjectOpensAndEntersRecentList() {
    test::ScratchFolder folder;
    // The files named x hold nothing of use; writing them makes sure that bin and tmp exist before
    // App starts.
    folder.Write("bin/x", "");
    folder.Write("tmp/x", "");
    folder.Write("games/Main.qxa", "PRINT 1\r\n");
    folder.Write("launch.cfg", "[LAUNCH FILES]\r\nIntroOn=No\r\n");  // the main file stays the active tab
    // The mixed-case extension shows that a project is recognised without regard to case.
    const std::string project = folder.Write("games/Pong.QxPro", kProject);
    test::ScriptedPrompter prompter;
    // App receives the prompter by pointer. It is declared first and so destroyed after both App
    // objects that use it.
    App app(test::ScratchAppPaths(folder), {project}, &prompter);
    QVERIFY(app.InitInstance());
    QCOMPARE(app.frame()->windowTitle(),
             QString("Qubrix Professional Editor [Pong] - Main.qxa"));  // the main file opened
    QCOMPARE(app.project().files().size(), std::size_t(1));
    QVERIFY(!app.project().modified());
    QCOMPARE(app.recentFiles().entries(), std::vector<std::string>{project});
    QCOMPARE(app.frame()->projectSession().fileDialogFolder(), folder.path() + "games/");
    QVERIFY(prompter.prompts.empty());
    // The first run is closed down completely before a second App starts on the same folder.
    app.frame()->close();
    app.ExitInstance();

    // The recent list lives in the profile and comes back at the next start.
    App again(test::ScratchAppPaths(folder), {"notes.txt"}, &prompter);
    // The argument notes.txt is no project: the recent list still holds just the path from the
    // first run, and the title shows the default project name.
    QVERIFY(again.InitInstance());
    QCOMPARE(again.recentFiles().entries(), std::vector<std::string>{project});
    QCOMPARE(again.frame()->windowTitle(), QString("Qubrix Professional Editor [Qubrix Pro Project]"));  // no task ran
  }

  void commandLineProjectBecomesTheLastProjectUnlessAFixedOneIsSet() {
    struct Case {
      const char* settings;
      bool remembered;  // LastProject names the opened project afterwards
    };
    // Opening a project from the command line overwrites LastProject when OnStartup is 3 or 0,
    // even if it already named another file. With 4 the name is fixed and stays.
    const Case cases[] = {
        {"OnStartup=3\r\n", true},
        {"OnStartup=0\r\nLastProject=/elsewhere/Old.qxpro\r\n", true},
        {"OnStartup=4\r\nLastProject=/elsewhere/Fixed.qxpro\r\n", false},
    };
    for (const Case& c : cases) {
      // Declared before the TestApp in each round, so the project files outlast the application
      // that has them open.
      test::ScratchFolder games;
      games.Write("Main.qxa", "");
      const std::string project = games.Write("Pong.qxpro", kProject);
      test::TestApp started(c.settings, {project});
      QCOMPARE(started.app().project().name, std::string("Pong"));
      QCOMPARE(started.app().settings().LastProject, c.remembered ? project : std::string("/elsewhere/Fixed.qxpro"));
    }
  }

  void lastProjectTaskAndSettingsFile() {
    test::ScratchFolder folder;
    folder.Write("tmp/x", "");
    folder.Write("games/Main.qxa", "");
    folder.Write("launch.cfg", "[LAUNCH FILES]\r\nIntroOn=No\r\n");
    // This project has no main line, yet the title expected below ends in Main.qxa: that is the
    // name used when none is given.
    const std::string project = folder.Write("games/Last.qxpro", "project name=Last One\r\n");
    // The settings are read from this file in bin, so it is written before App exists. OnStartup=3
    // reopens the project that LastProject names.
    folder.Write("bin/Halcyte Editor.cfg", "OnStartup=3\r\nLastProject=" + project + "\r\n");
    test::ScriptedPrompter prompter;
    App app(test::ScratchAppPaths(folder), {}, &prompter);
    QVERIFY(app.InitInstance());
    QCOMPARE(app.settings().OnStartup, 3);
    QCOMPARE(app.frame()->windowTitle(), QString("Qubrix Professional Editor [Last One] - Main.qxa"));
  }

  void aPlainStartMakesAnUnmodifiedBlankProject() {
    test::TestApp t("OnStartup=1\r\n");  // the default task: a new project
    QVERIFY(t.prompter.prompts.empty());
    // The blank project already has one file, and creating it must not set the modified flag, or
    // closing would ask about saving.
    QCOMPARE(t.app().project().files().size(), std::size_t(1));
    QVERIFY(!t.app().project().modified());
    t.app().frame()->close();  // and closing it asks nothing either
    QVERIFY(t.prompter.prompts.empty());
  }

  void missingRecentProjectIsRemoved() {
    test::ScratchFolder folder;
    folder.Write("tmp/x", "");
    test::ScriptedPrompter prompter;
    {
      // The inner scope ends this Profile before App reads the same folder, leaving a recent list
      // whose only entry points to a file that was never written.
      Profile profile(folder.path() + "profile/");
      profile.SetRecentFiles({folder.path() + "gone.qxpro"});
    }
    folder.Write("bin/Halcyte Editor.cfg", "OnStartup=0\r\n");
    App app(test::ScratchAppPaths(folder), {}, &prompter);
    QVERIFY(app.InitInstance());
    // Start-up keeps the missing entry. It is dropped only when opened: index 0 leads to one
    // message, and the list is then empty.
    QCOMPARE(app.recentFiles().entries().size(), std::size_t(1));
    app.OpenRecentFile(0);
    QCOMPARE(prompter.prompts.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(prompter.prompts[0].text),
             QString("The project file does not exist, cannot continue loading"));
    QVERIFY(app.recentFiles().entries().empty());
  }
};

QTEST_MAIN(StartupGuiTest)
#include "StartupGuiTest.moc"
