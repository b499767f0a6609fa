/*
 * Runs whole builds with shell scripts in the place of the compiler and of the compiled program.
 * The driver writes a temporary project, starts the script, which creates the executable or fails
 * on purpose, then reads the result and may run the program. A build goes on in the background
 * after BuildProject or Compile returns, so the tests call Wait before they look at what frame,
 * plugins and files have recorded. Scratch folders and environment variables keep each test
 * process apart from the others and from the real installation.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

#include "core/app/EditorSettings.h"
#include "core/build/CompilerContract.h"
#include "core/build/CompilerDriver.h"
#include "core/build/RecordingFrame.h"
#include "core/plugins/PluginEvents.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/support/TestSupport.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::RecordedOutput;
using test::RecordingFrame;
using test::ScratchFolder;
using test::ScriptedPrompter;

// Fake compilers are shell scripts in the place of the installation's compiler. Each checks the
// contract's command line and working folder, then reads the executable's path from the project.
const std::string kScriptStart =
    "#!/bin/sh\n"
    "[ \"$1\" = temp.qxpro ] && [ -f Temp.qxpro ] || exit 3\n"
    "exe=$(sed -n 's/^executable=//p' Temp.qxpro | tr -d '\\r')\n";

// A program that records its folder and arguments, then stops with a run-time error.
const std::string kWriteFailingProgram =
    "printf '#!/bin/sh\\npwd > ran.txt\\nprintf \"%%s|\" \"$@\" >> ran.txt\\n"
    "echo \"ERROR: Division by zero on line 2\" >&2\\n' > \"$exe\"\n"
    "chmod +x \"$exe\"\n";

// Events may arrive from a build's thread, hence the mutex. The test reads the list without it,
// but only after the build has been waited for.
struct RecordingPlugins : PluginEvents {
  void NotifyPlugins(PluginEvent event) override {
    std::lock_guard lock(mutex);
    events.push_back(static_cast<int>(event));
  }
  std::mutex mutex;
  std::vector<int> events;
};

// Members are initialised in the order of their declaration, which matters here: settings needs
// the folder's path, and services needs settings and prompter. The driver comes last, as it is
// handed the project and the frame.
class CompilerDriverThreads : public ::testing::Test {
 protected:
  CompilerDriverThreads()
      : settings(DefaultSettings(folder.path() + "install/")), services{settings, folder.path() + "tmp/", prompter} {
    setenv(kInstanceVariable, ("driver-test-" + std::to_string(getpid())).c_str(), 1);
    // The old value is copied before setenv, which may invalidate the pointer that getenv
    // returned.
    if (const char* runtime = getenv("XDG_RUNTIME_DIR")) savedRuntime = runtime;
    setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
    folder.Write("tmp/.keep", "");
    services.output = &output;
    services.plugins = &plugins;
    project.directory = folder.path() + "game/";
    project.executable = "Game.exe";
    project.AddFile({folder.Write("game/Main.qxa", "PRINT 1\nPRINT 1 / 0\n"), 0});
    // The driver gets its services through a function that returns them as they are at that
    // moment.
    driver = std::make_unique<CompilerDriver>(
        project, [this] { return services; }, frame, nullptr);
  }
  // The driver goes first, while the environment it was working with is still in place; left to
  // the members' own destruction, it would end after the variables had been changed back.
  ~CompilerDriverThreads() override {
    driver.reset();
    unsetenv(kInstanceVariable);
    if (savedRuntime.empty())
      unsetenv("XDG_RUNTIME_DIR");
    else
      setenv("XDG_RUNTIME_DIR", savedRuntime.c_str(), 1);
  }

  // The mode is set separately because a newly written file is not executable. A test can pass a
  // mode without the execute bits to get a compiler that exists but cannot start.
  void InstallCompiler(const std::string& script, mode_t mode = 0755) {
    const std::string path = folder.Write("install/Compiler/QXPCompiler.exe", script);
    chmod(path.c_str(), mode);
  }

  std::string savedRuntime;
  ScratchFolder folder;
  EditorSettings settings;
  ScriptedPrompter prompter;
  RecordedOutput output;
  RecordingPlugins plugins;
  ProjectServices services;
  ProjectModel project;
  RecordingFrame frame;
  std::unique_ptr<CompilerDriver> driver;
};

TEST_F(CompilerDriverThreads, ProjectBuildRunsTheProgramAndMapsItsRunTimeError) {
  project.commandLineArguments = "-level \"two words\"";
  // If the working folder is not the temporary folder, the script exits with 4 before it writes
  // the executable, so a wrong folder shows up as a failed build.
  InstallCompiler(kScriptStart + "[ \"$(pwd)/\" = \"" + services.tempFolder + "\" ] || exit 4\n" +
                  kWriteFailingProgram);
  const auto run = driver->BuildProject(true);
  ASSERT_TRUE(run);
  const BuildReport report = run->Wait();
  EXPECT_TRUE(report.succeeded);
  EXPECT_EQ(report.runtimeError, "Division by zero on line 2");
  EXPECT_EQ(report.runtimeErrorLine, 2);
  EXPECT_EQ(frame.OpenedLines(), std::vector<int>{2});
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"Division by zero on line 2"});
  // The program ends each argument with a bar, so "two words" between two bars proves that the
  // quoted argument arrived as one.
  EXPECT_EQ(folder.Read("game/ran.txt"), folder.path() + "game\n-level|two words|");
  const std::vector<std::string> messages = frame.Rows(OutputKind::Message);
  EXPECT_EQ(messages,
            (std::vector<std::string>{
                "Compiling " + folder.path() + "game/Game.exe (current directory is " + services.tempFolder + ")",
                "Cleaning up", "Compilation Successful",
                "Executing \"" + folder.path() + "game/Game.exe\" -level \"two words\" (current directory is " +
                    folder.path() + "game/)"}));
  // The temporary files are gone once the compiler has finished.
  EXPECT_FALSE(platform::FileExists(services.tempFolder + "Temp.qxpro"));
  EXPECT_FALSE(platform::FileExists(project.finalSource));
  // The list also fixes the order in which the plugins are told, not just which events they get.
  EXPECT_EQ(plugins.events, (std::vector<int>{6, 7, 2, 3, 0, 1}));
  EXPECT_FALSE(driver->IsCompiling());
}

TEST_F(CompilerDriverThreads, CancelStopsOnlyTheCompilingBuild) {
  // The first build's program waits for a file; meanwhile the second build's compiler hangs.
  InstallCompiler(
      kScriptStart +
      "printf '#!/bin/sh\\ntouch started\\nwhile [ ! -f go ]; do sleep 0.05; done\\necho done > ended.txt\\n' "
      "> \"$exe\"\nchmod +x \"$exe\"\n");
  const auto first = driver->BuildProject(true);
  ASSERT_TRUE(first);
  // Once this file exists the first build's program is running, so its compiler has finished and
  // the script can be replaced without disturbing it.
  while (!platform::FileExists(folder.path() + "game/started"))
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // This compiler would sleep for 1000 seconds, so the Wait below returns in good time only if
  // cancelling really ends it.
  InstallCompiler("#!/bin/sh\nsleep 1000\n");
  const auto second = driver->BuildProject(false);
  ASSERT_TRUE(second);
  EXPECT_FALSE(driver->BuildProject(false));  // ignored while a compiler runs
  driver->CancelCompile();
  EXPECT_FALSE(second->Wait().succeeded);
  EXPECT_NE(frame.Rows(OutputKind::Message).back(), "Compilation Successful");
  // The first build's program is still in its loop, untouched by the cancel; writing the file "go"
  // then lets it end by itself.
  EXPECT_FALSE(first->IsFinished());
  EXPECT_FALSE(first->cancelRequested);
  folder.Write("game/go", "");
  EXPECT_TRUE(first->Wait().succeeded);
  EXPECT_EQ(folder.Read("game/ended.txt"), "done\n");
}

TEST_F(CompilerDriverThreads, ACompilerThatCannotStartIsReportedWithTheReason) {
  // Mode 0644 lacks the execute bits, so the file is found but the system refuses to start it.
  InstallCompiler("#!/bin/sh\nexit 0\n", 0644);
  const auto run = driver->BuildProject(true);
  ASSERT_TRUE(run);
  EXPECT_FALSE(run->Wait().succeeded);
  // Two rows are expected: the reason for the failed start, and then the usual verdict that
  // follows from the missing executable.
  EXPECT_EQ(frame.Rows(OutputKind::Error),
            (std::vector<std::string>{
                "Could not start the compiler " + settings.QXPLocation + "Compiler/QXPCompiler.exe: Permission denied",
                "Compilation Failed (No exe created)"}));
  EXPECT_EQ(frame.Progress(), (std::vector<int>{2, -1}));
}

TEST_F(CompilerDriverThreads, StatusValuesAreForwardedOnlyWhenTheyChangeAndNeverNegative) {
  // Writes the status values 5, 5, -1 (garbage) and 7 into its shared memory, as the compiler does.
  const std::string memory = "/dev/shm" + CompilerMemoryName();
  // Each value is padded with null bytes and cut to 4, giving a little-endian integer: 5 becomes
  // the bytes 5, 0, 0, 0, while four bytes of 255 make -1. The pause after each write gives the
  // editor time to read it.
  InstallCompiler(kScriptStart +
                  "for v in '\\005' '\\005' '\\377\\377\\377\\377' '\\007'; do\n"
                  "  printf \"$v\\000\\000\\000\" | head -c 4 > " +
                  memory +
                  "; sleep 0.05\ndone\n"
                  "touch \"$exe\"\n");
  const auto run = driver->BuildProject(false);
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->Wait().succeeded);
  const std::vector<int> progress = frame.Progress();
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), 2);
  EXPECT_EQ(progress.back(), -1);
  // The status is sampled, so a value may be missed and no exact list can be expected. What lies
  // between the opening 2 and the closing -1 must be 5 or 7, without a repeat. The comparison
  // starts at the second value because the first follows the opening 2.
  for (std::size_t k = 1; k + 1 < progress.size(); ++k) {
    EXPECT_TRUE(progress[k] == 5 || progress[k] == 7) << progress[k];
    if (k > 1) EXPECT_NE(progress[k], progress[k - 1]);
  }

  settings.AllowReadCompilerStatus = false;
  const auto quiet = driver->BuildProject(false);
  ASSERT_TRUE(quiet);
  quiet->Wait();
  const std::vector<int> all = frame.Progress();
  // The frame still holds the first build's values, so only the last two are checked: with reading
  // switched off, nothing comes between 2 and -1.
  EXPECT_EQ(std::vector<int>(all.end() - 2, all.end()), (std::vector<int>{2, -1}));
}

TEST_F(CompilerDriverThreads, HelpExampleRunsAsTempExeInItsPageFolder) {
  project.commandLineArguments = "a b";
  const std::string example = folder.Write("help/page/example.qxa", "PRINT 1\n");
  // The script exits with 5 unless the temporary project names the executable as plain Temp.exe,
  // without a folder.
  InstallCompiler(kScriptStart + "[ \"$exe\" = Temp.exe ] || exit 5\n" + kWriteFailingProgram);
  const auto run = driver->Compile(true, example);
  ASSERT_TRUE(run);
  const BuildReport report = run->Wait();
  EXPECT_TRUE(report.succeeded);
  // The program ran in the folder of the example, not in that of the project, and was given the
  // project's arguments.
  EXPECT_EQ(folder.Read("help/page/ran.txt"), folder.path() + "help/page\na|b|");
  EXPECT_EQ(report.runtimeErrorLine, 2);
  EXPECT_TRUE(frame.OpenedLines().empty());  // the example's lines are not the project's
}

TEST_F(CompilerDriverThreads, InTheIdeWhatTheProgramPrintsBecomesRowsAndOnlyStandardErrorHoldsItsError) {
  // The compiler writes the program given here as the executable.
  const auto installProgram = [this](const std::string& program) {
    // The quotes around END stop the shell from expanding anything in the program's text. The
    // program has to end with a line break, or END would not stand on a line of its own.
    InstallCompiler(kScriptStart + "cat > \"$exe\" <<'END'\n#!/bin/sh\n" + program + "END\nchmod +x \"$exe\"\n");
  };
  driver->SetProgramOutputAsRows(true);
  installProgram("echo Hello\necho 'ERROR: printed on line 1'\necho 'ERROR: Division by zero on line 2' >&2\n");
  const auto run = driver->BuildProject(true);
  ASSERT_TRUE(run);
  const BuildReport report = run->Wait();
  EXPECT_EQ(report.runtimeErrorLine, 2);
  const std::vector<std::string> messages = frame.Rows(OutputKind::Message);
  // The compiler's own rows come earlier, so just the last two are compared. The error line on
  // standard output is kept as an ordinary row, with its prefix.
  EXPECT_EQ(std::vector<std::string>(messages.end() - 2, messages.end()),
            (std::vector<std::string>{"Hello", "ERROR: printed on line 1"}));

  // A program that prints without end fills no more than ten thousand rows.
  installProgram("seq 1 10005\n");
  const auto flood = driver->BuildProject(true);
  ASSERT_TRUE(flood);
  flood->Wait();
  EXPECT_EQ(frame.Rows(OutputKind::Message).back(), "10000");
  EXPECT_EQ(frame.Rows(OutputKind::Warning), std::vector<std::string>{"The program's further output is not shown"});
}

TEST_F(CompilerDriverThreads, InTheIdeTheCompilersOutputAndTheProgramsOtherErrorLinesAreRowsToo) {
  driver->SetProgramOutputAsRows(true);
  InstallCompiler(kScriptStart +
                  "echo compiling\n"
                  "printf 'caf\\351\\n' >&2\n"  // Windows-1252, as the dialect's programs write
                  "cat > \"$exe\" <<'PROGRAM'\n"
                  "#!/bin/sh\n"
                  "echo one\necho two >&2\n"
                  "echo 'ERROR: Division by zero on line 2' >&2\n"
                  "echo 'ERROR: a second error is output' >&2\n"
                  "PROGRAM\n"
                  "chmod +x \"$exe\"\n");
  const auto run = driver->BuildProject(true);
  ASSERT_TRUE(run);
  // The first error line on standard error counts as the run-time error; the second one is treated
  // as ordinary output.
  EXPECT_EQ(run->Wait().runtimeErrorLine, 2);
  const std::vector<std::string> messages = frame.Rows(OutputKind::Message);
  // The two streams are separate, so the order of their rows is not certain and each row is
  // searched for instead.
  for (const std::string line : {"compiling", "caf\u00E9", "one", "two", "ERROR: a second error is output"})
    EXPECT_NE(std::find(messages.begin(), messages.end(), line), messages.end()) << line;
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"Division by zero on line 2"});
  EXPECT_EQ(frame.OpenedLines(), std::vector<int>{2});
}

TEST_F(CompilerDriverThreads, TheExecutableIsNoFileOfTheProjectAndNothingButAFile) {
  InstallCompiler(kScriptStart + "echo built > \"$exe\"\n");
  const std::string game = folder.path() + "game/";
  project.filePath = folder.Write("game/Game.qxpro", "project");
  project.AddMedia(folder.Write("game/media/ship.png", "png"));
  project.AddCursor(folder.Write("game/arrow.cur", "cur"));
  // The icon is given relative to the project's folder, while the media file and the cursor have
  // full paths; both forms must be recognised.
  project.icon = "game.ico";
  folder.Write("game/game.ico", "ico");
  folder.Write("game/bin/.keep", "");
  ASSERT_EQ(mkfifo((game + "pipe.exe").c_str(), 0600), 0);
  // The link's target is relative to the link's own folder, so link.exe leads to the project's
  // Main.qxa, and the prompt names that file.
  ASSERT_EQ(symlink("Main.qxa", (game + "link.exe").c_str()), 0);
  const struct {
    std::string executable;
    std::string problem;
  } cases[] = {
      {"Main.qxa", "is a file of the project (" + game + "Main.qxa): the build would delete it."},
      {"Game.qxpro", "is a file of the project (" + game + "Game.qxpro): the build would delete it."},
      {"media/ship.png", "is a file of the project (" + game + "media/ship.png): the build would delete it."},
      {"arrow.cur", "is a file of the project (" + game + "arrow.cur): the build would delete it."},
      {"game.ico", "is a file of the project (" + game + "game.ico): the build would delete it."},
      {"link.exe", "is a file of the project (" + game + "Main.qxa): the build would delete it."},
      {"bin", "is a folder."},
      {"pipe.exe", "is not a regular file."},
      {"C:/Games/out.exe", "is not a path on this system."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.executable);
    project.executable = c.executable;
    // The refusal comes before a run exists, so there is nothing to wait for.
    EXPECT_FALSE(driver->BuildProject(false));
    EXPECT_EQ(prompter.prompts.back().text, "The executable " + AbsoluteForm(c.executable, game) + " " + c.problem +
                                                " Choose another executable in the project's properties.");
    EXPECT_FALSE(driver->IsCompiling());
  }
  EXPECT_EQ(folder.Read("game/Main.qxa"), "PRINT 1\nPRINT 1 / 0\n");
  EXPECT_EQ(folder.Read("game/media/ship.png"), "png");
  EXPECT_EQ(folder.Read("game/Game.qxpro"), "project");
  EXPECT_TRUE(platform::FileExists(game + "game.ico"));
  // The pipe is only asked for its kind, since opening it to read would block for want of a
  // writer.
  EXPECT_EQ(platform::KindOfFile(game + "pipe.exe"), platform::FileKind::Other);

  // The folder that was refused as an executable is accepted as the place of one.
  project.executable = "bin/Game.exe";
  const auto run = driver->BuildProject(false);
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->Wait().succeeded);
  EXPECT_EQ(folder.Read("game/bin/Game.exe"), "built\n");
}

TEST_F(CompilerDriverThreads, ABuildSaysSoWhenAnotherUserHoldsTheSharedMemory) {
  // Giving the block to another user with fchown needs root's rights.
  if (geteuid() != 0) GTEST_SKIP() << "another user's block can be made only as root";
  const std::string name = CompilerMemoryName();
  // The block is made under the name the build will use, before the build starts, so the build
  // finds it taken.
  const int fd = shm_open(name.c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(fchown(fd, 65534, 65534), 0);
  close(fd);
  InstallCompiler(kScriptStart + "touch \"$exe\"\n");
  const auto run = driver->BuildProject(false);
  ASSERT_TRUE(run);
  // Only progress and messages are lost; the executable still decides that the build succeeded.
  EXPECT_TRUE(run->Wait().succeeded);
  EXPECT_EQ(frame.Rows(OutputKind::Warning),
            std::vector<std::string>{"The shared memory " + name +
                                     " belongs to another user: the compiler's progress and messages cannot reach "
                                     "the editor"});
  // A shared memory block outlives the process that made it, so it has to be removed by name.
  shm_unlink(name.c_str());
}

TEST_F(CompilerDriverThreads, NothingStartsWithoutFilesOrWithoutACompiler) {
  // The fixture installs no compiler by itself, so this build has a source file but nothing to
  // compile it with.
  EXPECT_FALSE(driver->BuildProject(false));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text.rfind("Could not find QXPCompiler.exe", 0), 0u);
  EXPECT_TRUE(folder.Read("tmp/Temp.qxpro").size() > 0);  // written before the compiler is looked for
  // Of the two temporary files the combined source is gone again after the failed start, while
  // Temp.qxpro is still there.
  EXPECT_FALSE(platform::FileExists(project.finalSource));

  project.ClearFiles();
  // Without files the build is refused with a different prompt, although the compiler is still
  // absent: the files are checked first.
  EXPECT_FALSE(driver->CanCompile());
  EXPECT_FALSE(driver->BuildProject(false));
  EXPECT_EQ(prompter.prompts.back().text,
            "There are no files in your project, add a file to your project before attempting to compile");
  EXPECT_FALSE(driver->IsCompiling());
}

}  // namespace
}  // namespace ordwell
