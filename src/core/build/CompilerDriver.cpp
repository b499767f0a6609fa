/*
 * Starts builds of the project or of a help example and keeps their worker threads. A build claims
 * compiling_, has its source assembled and its temporary project written, and copies what the
 * worker needs into a BuildJob, which Start hands to a new thread. The worker clears compiling_
 * once the result is judged but may go on watching the built program, so several workers can exist
 * while only one compiles. Until the thread runs, each exit after the claim must clear compiling_
 * here, or no further build could begin.
 */
#include "core/build/CompilerDriver.h"

#include "core/app/EditorSettings.h"
#include "core/app/FrameEvents.h"
#include "core/app/Prompter.h"
#include "core/build/BuildResult.h"
#include "core/build/CompileWorker.h"
#include "core/build/CompilerContract.h"
#include "core/build/ProgramCommand.h"
#include "core/build/SourceAssembly.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectWriter.h"
#include "platform/Files.h"
#include "platform/Process.h"

namespace ordwell {

CompilerDriver::CompilerDriver(ProjectModel& project, std::function<ProjectServices()> services, FrameEvents& frame,
                               BuildOutputPane* pane)
    : project_(project), services_(std::move(services)), frame_(frame), pane_(pane) {}

CompilerDriver::~CompilerDriver() {
  // This stops a compile still under way. A program that is already running is left alone;
  // stopWatching only ends the wait for it, so that the joins below can return.
  CancelCompile();
  for (Worker& worker : workers_) worker.run->stopWatching = true;
  // The workers hold references to this driver's members, so they must end before those are
  // destroyed.
  for (Worker& worker : workers_) worker.thread.join();
}

bool CompilerDriver::CanCompile() const { return !compiling_ && !project_.files().empty(); }

bool CompilerDriver::BeginBuild() {
  if (compiling_) return false;
  compiling_ = true;
  return true;
}

void CompilerDriver::PrepareOutputPane(const EditorSettings& settings, bool programRuns) {
  if (!pane_) return;
  if (settings.ClearOutputOnCompile) pane_->Clear();
  if (settings.ShowOutputWindow) pane_->ShowForBuild(programRuns);
}

std::shared_ptr<BuildRun> CompilerDriver::Compile(bool runAfterBuild, const std::string& helpExampleSource) {
  if (!helpExampleSource.empty()) return BuildHelpExample(runAfterBuild, helpExampleSource);
  return BuildProject(runAfterBuild);
}

// Reads the line total from lineMap_, so the source must be assembled first. The kind, the output
// file, the program folder and, for projects, the build source and edited lines are left to the
// caller.
BuildJob CompilerDriver::JobFromSettings(const ProjectServices& services) const {
  const EditorSettings& settings = services.settings;
  BuildJob job;
  job.installFolder = settings.QXPLocation;
  job.tempFolder = services.tempFolder;
  job.writePath = project_.writePath;
  job.programArguments = project_.commandLineArguments;
  job.totalLines = lineMap_.totalLines;
  job.readCompilerStatus = settings.AllowReadCompilerStatus;
  job.higherPriority = settings.AllowCompilerAccelerator;
  job.comprehensiveReporting = settings.AllowComprehensiveReporting;
  job.programOutputAsRows = programOutputAsRows_;
  return job;
}

std::shared_ptr<BuildRun> CompilerDriver::BuildProject(bool runAfterBuild, BuildMode mode) {
  if (!BeginBuild()) return nullptr;
  ProjectServices services = services_();
  if (project_.files().empty()) {
    services.prompter.Tell(
        "There are no files in your project, add a file to your project before attempting to compile",
        PromptIcon::None);
    compiling_ = false;
    return nullptr;
  }
  if (const std::string problem = ExecutablePathProblem(project_); !problem.empty()) {
    services.prompter.Tell(problem, PromptIcon::Warning);
    compiling_ = false;
    return nullptr;
  }
  // Debug builds run their program too: the compiler starts it.
  PrepareOutputPane(services.settings, runAfterBuild || mode != BuildMode::Normal);
  // Set only while the source is assembled and the project written, and reset before either result
  // is acted on, so a failure cannot leave it on.
  project_.debugRun = mode != BuildMode::Normal;
  const bool assembled = AssembleProjectSource(project_, services, mode == BuildMode::StepThrough, lineMap_);
  const bool prepared = assembled && WriteProject(project_, true, services);
  project_.debugRun = false;
  if (!prepared) {
    // No worker will start to remove the assembled source, so it is removed here, but only if
    // assembly succeeded.
    if (assembled) platform::RemoveFile(project_.finalSource);
    compiling_ = false;
    return nullptr;
  }
  BuildJob job = JobFromSettings(services);
  job.kind = BuildKind::Project;
  job.buildSource = project_.finalSource;
  job.outputFile = ProjectExecutablePath(project_);
  job.programFolder = ProjectProgramFolder(project_, services.tempFolder);
  // Copied, because the next build changes lineMap_ while this worker may still be running.
  job.editedLines = lineMap_.editedLines;
  // In a debug build the compiler starts the program itself; passing true would run it a second
  // time.
  return Start(std::move(job), runAfterBuild && mode == BuildMode::Normal, services);
}

std::shared_ptr<BuildRun> CompilerDriver::BuildHelpExample(bool runAfterBuild, const std::string& exampleSource) {
  if (!BeginBuild()) return nullptr;
  ProjectServices services = services_();
  PrepareOutputPane(services.settings, runAfterBuild);
  if (!WriteHelpProject(project_, services) || !AssembleHelpSource(exampleSource, services, lineMap_)) {
    compiling_ = false;
    return nullptr;
  }
  // buildSource and editedLines stay empty: the worker deletes the help source by its fixed name,
  // and no line can count as edited.
  BuildJob job = JobFromSettings(services);
  job.kind = BuildKind::HelpExample;
  job.outputFile = services.tempFolder + kHelpExecutableName;
  job.programFolder = DirectoryOf(exampleSource);
  return Start(std::move(job), runAfterBuild, services);
}

std::shared_ptr<BuildRun> CompilerDriver::Start(BuildJob job, bool runAfterBuild, const ProjectServices& services) {
  if (!platform::FileExists(job.installFolder + kCompilerProgram)) {
    services.prompter.Tell(
        "Could not find QXPCompiler.exe, the path stored in your registry or settings file is invalid. Please locate "
        "the Qubrix Professional compiler in the options and ensure Qubrix Professional is correctly installed.",
        PromptIcon::None);
    // The worker normally removes the source, but none is started on this path.
    if (!job.buildSource.empty()) platform::RemoveFile(job.buildSource);
    compiling_ = false;
    return nullptr;
  }
  EnsureNotificationReceiver(services);
  // A report left from an earlier build would otherwise be read as this build's failure.
  ClearErrorReports(job.tempFolder, job.installFolder);
  ReapFinishedWorkers();
  auto run = std::make_shared<BuildRun>(std::move(job));
  // Set before the thread starts, since the worker reads it after compiling and clears it on
  // cancellation.
  run->runAfterBuild = runAfterBuild;
  current_ = run;
  // Without a bound receiver the build still runs, but the worker gets null and reads no compiler
  // messages.
  WorkerLinks links{frame_, services.plugins, notifications_.IsBound() ? &notifications_ : nullptr, compiling_};
  // The thread holds its own shared pointer, so the run outlives its entry in workers_ and
  // current_.
  workers_.push_back({run, std::thread([run, links] { CompileWorker(*run, links); })});
  return run;
}

void CompilerDriver::EnsureNotificationReceiver(const ProjectServices& services) {
  // One binding serves all later builds; after a failure the next build tries again.
  if (notifications_.IsBound()) return;
  std::string error;
  if (!notifications_.Bind(NotificationAddress(services.tempFolder), &error) && services.output)
    services.output->AddOutputMessage("The compiler's messages cannot reach the editor: " + error, OutputKind::Warning);
}

void CompilerDriver::ReapFinishedWorkers() {
  std::erase_if(workers_, [](Worker& worker) {
    if (!worker.run->IsFinished()) return false;
    // Finish is the worker's last step, so this join hardly waits. Workers still watching a
    // program are kept.
    worker.thread.join();
    return true;
  });
}

bool CompilerDriver::LastBuildIsProject() const { return current_ && current_->job.kind == BuildKind::Project; }

void CompilerDriver::ForgetBuilds() {
  lineMap_.Clear();
  if (pane_) pane_->Clear();
}

void CompilerDriver::CancelCompile() {
  // Once the result is judged compiling_ is false, so this no longer reaches a program the build
  // has started.
  if (compiling_ && current_) current_->cancelRequested = true;
}

bool CompilerDriver::CanExecuteLastBuild() const {
  return !compiling_ && platform::FileExists(ProjectExecutablePath(project_));
}

bool CompilerDriver::ExecuteLastBuild() {
  if (!CanExecuteLastBuild()) return false;
  return platform::StartDetached(ProjectExecutablePath(project_), {}, project_.directory);
}

}  // namespace ordwell
