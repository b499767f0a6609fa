// ordwell-cli build PROJECT.qxpro [--install DIR] [--run] [--debug | --step]: the project build of
// the IDE without windows: the same build source, temporary project, compiler contract and result.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/app/FrameEvents.h"
#include "core/build/BuildProgress.h"
#include "core/build/BuildResult.h"
#include "core/build/CompilerDriver.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectServices.h"
#include "platform/Folders.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "build PROJECT.qxpro [--install DIR] [--run] [--debug | --step]";
constexpr int kBarWidth = 40;

volatile sig_atomic_t interrupted = 0;
// The first Ctrl+C cancels the build; a second one ends us at once, whatever the build is waiting for.
void OnInterrupt(int signal) {
  if (interrupted) ::_exit(128 + signal);
  interrupted = 1;
}

// A row is one line for the scripts that read ours: control characters of outside texts (a garbled
// compiler message) become '?'.
std::string OneLine(std::string text) {
  for (char& c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = '?';
  return text;
}

const char* KindName(OutputKind kind) {
  return kind == OutputKind::Error ? "error" : kind == OutputKind::Warning ? "warning" : "message";
}

// Output rows on standard output, one a line; the progress bar on standard error when that is a
// terminal. Workers print from their thread.
class ConsoleBuild : public FrameEvents, public OutputSink {
 public:
  explicit ConsoleBuild(Prompter& prompter) : prompter_(prompter), showBar_(::isatty(STDERR_FILENO) == 1) {}

  void AddOutputMessage(const std::string& text, OutputKind kind) override { AddOutputRow(text, kind); }
  void AddOutputRow(const std::string& text, OutputKind kind) override {
    Print(std::string(KindName(kind)) + ": " + OneLine(text));
  }
  void Print(const std::string& line) {
    std::lock_guard lock(mutex_);
    ClearBar();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    DrawBar();
  }
  void StartProgress(int lineCount) override {
    std::lock_guard lock(mutex_);
    progress_.Start(lineCount);
    position_ = 0;
    barShown_ = showBar_;
    DrawBar();
  }
  void AdvanceProgress(int value) override {
    std::lock_guard lock(mutex_);
    if (value == -1) {
      ClearBar();
      barShown_ = false;
    } else if (const auto position = progress_.Advance(value)) {
      position_ = *position;
      DrawBar();
    }
  }
  void AntiVirusAdvice() override { prompter_.Tell(kAntiVirusAdvice, PromptIcon::Error); }
  // Lines are printed with their file once the build has ended; no editor opens them here.
  void OpenBuildLine(int) override {}
  void ParserIndicator(bool) override {}

 private:
  void ClearBar() {
    if (barShown_) std::fputs("\r\033[K", stderr);
  }
  void DrawBar() {
    if (!barShown_) return;
    const std::int64_t total = progress_.total();
    const int filled = total > 0 ? static_cast<int>(position_ * kBarWidth / total) : 0;
    std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(), std::string(kBarWidth - filled, ' ').c_str(),
                 total > 0 ? static_cast<int>(position_ * 100 / total) : 0);
    std::fflush(stderr);
  }

  Prompter& prompter_;
  const bool showBar_;
  std::mutex mutex_;
  BuildProgress progress_;
  std::int64_t position_ = 0;
  bool barShown_ = false;
};

// "Field.qxa:13: error: TEXT" for a build-source line that the line map leads to a project file.
void PrintMapped(ConsoleBuild& console, const ProjectModel& project, const BuildLineMap& map,
                 std::optional<std::int32_t> buildLine, const std::string& text) {
  if (!buildLine) return;
  const auto place = MapBuildLine(map, *buildLine);
  if (!place || place->fileIndex >= static_cast<int>(project.files().size())) return;
  const std::string file = RelativeToProject(project.files()[static_cast<std::size_t>(place->fileIndex)].path,
                                             project.directory);
  console.Print(file + ":" + std::to_string(place->line) + ": error: " + OneLine(text));
}

struct BuildOptions {
  std::string project;
  std::optional<std::string> install;
  bool run = false;
  BuildMode mode = BuildMode::Normal;
};

std::optional<BuildOptions> ParseOptions(const Arguments& arguments, std::string& error) {
  BuildOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--install" && i + 1 < arguments.size()) {
      options.install = arguments[++i];
    } else if (argument == "--run") {
      options.run = true;
    } else if (argument == "--debug" || argument == "--step") {
      if (options.mode != BuildMode::Normal) error = "--debug and --step exclude each other";
      options.mode = argument == "--debug" ? BuildMode::Debug : BuildMode::StepThrough;
    } else if (argument.rfind("--", 0) == 0 || !options.project.empty()) {
      error = "unexpected argument '" + argument + "'";
    } else {
      options.project = argument;
    }
  }
  if (options.project.empty() && error.empty()) error = "no project given";
  if (options.run && options.mode != BuildMode::Normal && error.empty())
    error = "--run does not go with --debug or --step: the compiler runs debug builds itself";
  if (!error.empty()) return std::nullopt;
  return options;
}

std::string AbsolutePath(const std::string& path) {
  return IsAbsolutePath(path) ? path : platform::CurrentDirectory() + path;
}

}  // namespace

int RunBuild(const Arguments& arguments) {
  std::string error;
  const auto options = ParseOptions(arguments, error);
  if (!options) return UsageError(error, kUsage);

  EditorSettings settings = LoadProgramSettings();
  if (options->install) settings.QXPLocation = WithTrailingSlash(AbsolutePath(*options->install));
  const platform::FolderResult temp = platform::UserTempFolder();
  if (temp.path.empty()) {
    std::fprintf(stderr, "ordwell-cli: cannot use the temporary folder: %s\n", temp.error.c_str());
    return kExitFailure;
  }
  ConsolePrompter prompter;
  ConsoleBuild console(prompter);
  ProjectServices services{settings, temp.path, prompter};
  services.output = &console;
  ProjectModel project;
  ResetProject(project, settings, temp.path);
  if (!ReadProject(project, AbsolutePath(options->project), services)) return kExitFailure;

  // Ctrl+C cancels the build: the compiler, or the program once it runs, is stopped. A second Ctrl+C
  // ends ordwell-cli at once.
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);

  CompilerDriver driver(project, [&] { return services; }, console, nullptr);
  const auto run = driver.BuildProject(options->run, options->mode);
  if (!run) return kExitFailure;
  while (!run->IsFinished()) {
    if (interrupted) run->cancelRequested = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const BuildReport report = run->Wait();
  PrintMapped(console, project, driver.lineMap(), report.messageLine, report.compilerMessage);
  PrintMapped(console, project, driver.lineMap(), report.runtimeErrorLine, report.runtimeError);
  return report.succeeded ? kExitSuccess : kExitFailure;
}

}  // namespace ordwell::cli
