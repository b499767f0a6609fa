#include "core/build/CompileWorker.h"

#include <chrono>
#include <cstdio>
#include <cstring>

#include "core/app/FrameEvents.h"
#include "core/build/BuildResult.h"
#include "core/build/BuildRun.h"
#include "core/build/CompilerContract.h"
#include "core/build/ProgramCommand.h"
#include "core/plugins/PluginEvents.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectWriter.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Notifications.h"
#include "platform/SharedMemory.h"

namespace ordwell {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr long kMostOutputRows = 10000;

class Worker {
 public:
  Worker(BuildRun& run, WorkerLinks links)
      : run_(run), job_(run.job), frame_(links.frame), links_(links), memoryName_(CompilerMemoryName()) {}

  void Run() {
    frame_.StartProgress(job_.totalLines);
    Notify(PluginEvent::CompilerStarting);
    platform::RemoveFile(job_.outputFile);
    frame_.AddOutputRow("Compiling " + job_.outputFile + " (current directory is " + DirectoryOf(job_.writePath) + ")",
                        OutputKind::Message);
    const bool compilerFailed = !RunCompiler();
    frame_.AddOutputRow("Cleaning up", OutputKind::Message);
    platform::RemoveFile(job_.tempFolder + kTempProjectName);
    platform::RemoveFile(job_.tempFolder + kHelpSourceName);
    if (!job_.buildSource.empty()) platform::RemoveFile(job_.buildSource);
    if (compilerFailed) platform::RemoveFile(job_.outputFile);  // whatever it left is not a finished program
    report_.succeeded = ReadBuildResult(job_, report_.compilerMessage, frame_);
    // Only now may the next build begin: until the files above are gone and the report is read, a
    // new build's temporary project and report would be taken for this one's.
    links_.compiling = false;
    if (report_.succeeded && run_.runAfterBuild) RunProgram();
    run_.Finish(std::move(report_));
  }

 private:
  void Notify(PluginEvent event) {
    if (links_.plugins) links_.plugins->NotifyPlugins(event);
  }

  void HandleNotifications() {
    if (links_.notifications && links_.notifications->Drain() > 0)
      OnCompilerMessage(memoryName_, job_, frame_, report_);
  }

  // Starts the compiler and waits for its end. False when it could not be started or crashed.
  bool RunCompiler() {
    if (links_.notifications) links_.notifications->Drain();  // wake-ups meant for an earlier build
    // The block is readied for the compiler; a block of another user under our name it cannot use.
    platform::SharedMemoryReader memory;
    if (!memory.Prepare(memoryName_, kCompilerMessageSize))
      frame_.AddOutputRow("The shared memory " + memoryName_ +
                              " belongs to another user: the compiler's progress and messages cannot reach the editor",
                          OutputKind::Warning);
    const std::string program = job_.installFolder + kCompilerProgram;
    platform::ChildProcess compiler;
    std::string why;
    // What the compiler prints goes to our standard error, never among the rows that ordwell-cli
    // prints on its standard output, where it could pose as the editor's diagnostics. In the IDE it
    // becomes rows: the program of a debug build, which the compiler runs itself, announces its break
    // marks there.
    const platform::ChildOptions options{.workingFolder = job_.tempFolder,
                                         .higherPriority = job_.higherPriority,
                                         .captureErrorOutput = job_.programOutputAsRows,
                                         .outputToErrorStream = true};
    if (!compiler.Start(program, {ToLowerAscii(FileNameOf(job_.writePath))}, options, &why)) {
      frame_.AddOutputRow("Could not start the compiler " + program + ": " + why, OutputKind::Error);
      CompilerEnded();
      return false;
    }
    std::int32_t lastSent = 0;
    bool cancelled = false;
    while (compiler.IsRunning()) {
      if (run_.cancelRequested) {
        compiler.Terminate();
        run_.runAfterBuild = false;
        cancelled = true;
        break;
      }
      if (job_.readCompilerStatus && (memory.IsOpen() || memory.Open(memoryName_))) {
        // A block shorter than the value (not yet sized, or cut) holds no status; -1 ends the progress
        // display, so a negative status can only be garbage.
        const std::string bytes = memory.Read(sizeof(std::int32_t));
        std::int32_t value = 0;
        if (bytes.size() == sizeof value) std::memcpy(&value, bytes.data(), sizeof value);
        if (bytes.size() == sizeof value && value != lastSent && value >= 0) {
          frame_.AdvanceProgress(value);
          lastSent = value;
        }
      }
      HandleNotifications();
      for (const std::string& line : compiler.ReadErrorLines()) ShowOutputLine(line);
      compiler.WaitForEnd(kPollInterval);
    }
    HandleNotifications();  // sent just before it ended
    for (const std::string& line : compiler.ReadErrorLines()) ShowOutputLine(line);
    memory.Close();
    platform::RemoveOwnSharedMemory(memoryName_);
    CompilerEnded();
    if (cancelled) {
      frame_.AddOutputRow("Compilation cancelled", OutputKind::Message);
      return true;
    }
    if (compiler.endSignal() != 0) {
      frame_.AddOutputRow("The compiler ended abnormally (" + platform::DescribeSignal(compiler.endSignal()) + ")",
                          OutputKind::Error);
      return false;
    }
    return true;
  }

  void CompilerEnded() {
    frame_.AdvanceProgress(-1);
    Notify(PluginEvent::CompilerEnded);
  }

  void RunProgram() {
    const std::string command =
        "\"" + job_.outputFile + "\"" + (job_.programArguments.empty() ? "" : " " + job_.programArguments);
    frame_.AddOutputRow("Executing " + command + " (current directory is " + job_.programFolder + ")",
                        OutputKind::Message);
    platform::ChildProcess program;
    std::string why;
    const platform::ChildOptions options{
        .workingFolder = job_.programFolder, .captureErrorOutput = true, .captureOutput = job_.programOutputAsRows};
    if (!program.Start(job_.outputFile, SplitProgramArguments(job_.programArguments), options, &why)) {
      frame_.AddOutputRow("Could not start the program " + job_.outputFile + ": " + why, OutputKind::Error);
      return;
    }
    for (;;) {
      if (run_.cancelRequested) program.Terminate();
      const bool running = program.IsRunning();
      for (const std::string& line : program.ReadOutputLines()) ShowOutputLine(line);
      for (const std::string& line : program.ReadErrorLines()) HandleProgramErrorLine(line);
      if (!running || run_.stopWatching) break;
      program.WaitForEnd(kPollInterval);
    }
    if (!program.IsRunning() && program.endSignal() != 0 && !run_.cancelRequested)
      frame_.AddOutputRow("The program ended abnormally (" + platform::DescribeSignal(program.endSignal()) + ")",
                          OutputKind::Error);
  }

  // A line the program (or the compiler) printed, when its output goes to the rows. A program that
  // prints without end (every frame of a game) must not bury the pane: what comes after the first
  // ten thousand lines of a build is read and dropped.
  void ShowOutputLine(const std::string& line) {
    if (outputRows_ < kMostOutputRows)
      frame_.AddOutputRow(Utf8FromCp1252(line), OutputKind::Message);
    else if (outputRows_ == kMostOutputRows)
      frame_.AddOutputRow("The program's further output is not shown", OutputKind::Warning);
    ++outputRows_;
  }

  // The first run-time error goes to the output pane and names its line; every other line the
  // program writes to standard error is shown as its output is (in the IDE), or passes through to
  // ours.
  void HandleProgramErrorLine(const std::string& line) {
    const std::size_t prefix = std::strlen(kRuntimeErrorPrefix);
    if (runtimeErrorSeen_ || line.compare(0, prefix, kRuntimeErrorPrefix) != 0) {
      if (job_.programOutputAsRows)
        ShowOutputLine(line);
      else
        std::fprintf(stderr, "%s\n", line.c_str());
      return;
    }
    runtimeErrorSeen_ = true;
    const std::string text = line.substr(prefix);
    report_.runtimeError = Utf8FromCp1252(text);
    if (const auto number = NumberAfterLastBlank(text)) {
      report_.runtimeErrorLine = number->value;
      if (job_.kind == BuildKind::Project) frame_.OpenBuildLine(number->value);
    }
    frame_.AddOutputRow(report_.runtimeError, OutputKind::Error);
  }

  BuildRun& run_;
  const BuildJob& job_;
  FrameEvents& frame_;
  WorkerLinks links_;
  const std::string memoryName_;
  BuildReport report_;
  bool runtimeErrorSeen_ = false;
  long outputRows_ = 0;
};

}  // namespace

void CompileWorker(BuildRun& run, WorkerLinks links) { Worker(run, links).Run(); }

}  // namespace ordwell
