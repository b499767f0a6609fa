#pragma once
// What the commands that build share: the build's rows and progress on the console, the settings and
// temporary folder of a build, and waiting for a build that Ctrl+C cancels.
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "core/app/EditorSettings.h"
#include "core/app/FrameEvents.h"
#include "core/app/Prompter.h"
#include "core/build/BuildProgress.h"
#include "core/build/BuildResult.h"
#include "core/build/BuildRun.h"
#include "core/build/CompilerDriver.h"
#include "core/build/OutputSink.h"
#include "core/plugins/PluginHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectServices.h"

namespace ordwell::cli {

// A row is one line for the scripts that read ours: control characters of outside texts (a garbled
// compiler message) become '?'.
std::string OneLine(std::string text);

// Output rows on standard output, one a line; the progress bar on standard error when that is a
// terminal. Workers print from their thread.
class ConsoleBuild : public FrameEvents, public OutputSink {
 public:
  explicit ConsoleBuild(Prompter& prompter);

  void AddOutputMessage(const std::string& text, OutputKind kind) override { AddOutputRow(text, kind); }
  void AddOutputRow(const std::string& text, OutputKind kind) override;
  void StartProgress(int lineCount) override;
  void AdvanceProgress(int value) override;
  void AntiVirusAdvice() override { prompter_.Tell(kAntiVirusAdvice, PromptIcon::Error); }
  // Lines are printed with their file once the build has ended; no editor opens them here.
  void OpenBuildLine(int) override {}
  void ParserIndicator(bool) override {}

  void Print(const std::string& line);
  // "FILE:LINE: error: TEXT", the form compilers and editors understand.
  void PrintError(const std::string& file, std::int32_t line, const std::string& text);

 private:
  void ClearBar();
  void DrawBar();

  Prompter& prompter_;
  const bool showBar_;
  std::mutex mutex_;
  BuildProgress progress_;
  std::int64_t position_ = 0;
  bool barShown_ = false;
};

// What a console build works with, set up as the IDE sets it up: the program's settings, the per-user
// temporary folder, the console as output pane and frame, an empty project, the plug-in host (with
// no plug-ins until they are scanned) and the compiler driver.
struct ConsoleSession {
  ConsoleSession(EditorSettings settings, std::string tempFolder);
  ConsoleSession(const ConsoleSession&) = delete;
  ConsoleSession& operator=(const ConsoleSession&) = delete;

  EditorSettings settings;
  std::string tempFolder;
  ConsolePrompter prompter;
  ConsoleBuild console{prompter};
  ProjectServices services{settings, tempFolder, prompter};
  ProjectModel project;
  PluginHost plugins{project, [this] { return services; }};  // outlives the driver's workers
  CompilerDriver driver{project, [this] { return services; }, console, nullptr};
};

// A session with install (when given) as the installation. From now on Ctrl+C (or a termination
// request) no longer ends ordwell-cli at once: it cancels the build that WaitForBuild waits for, so the
// compiler, or the program once it runs, is stopped; a second Ctrl+C ends ordwell-cli at once. Null,
// after saying why on standard error, when the temporary folder is unusable.
std::unique_ptr<ConsoleSession> OpenConsoleSession(const std::optional<std::string>& install);

// Waits until the build's worker has finished and returns what the build came to; meanwhile the
// plug-ins are told of the worker's events on this thread.
BuildReport WaitForBuild(BuildRun& run, PluginHost& plugins);
// True once Ctrl+C was pressed after OpenConsoleSession.
bool BuildInterrupted();

// The plug-in folders: dir when given, else the program's own (the Plugins folder beside a build or
// unpacked program; the user's and the shipped folder of an installed one).
std::vector<std::string> PluginFolders(const std::optional<std::string>& dir);
// The folders as a message names them.
std::string FolderList(const std::vector<std::string>& folders);

}  // namespace ordwell::cli
