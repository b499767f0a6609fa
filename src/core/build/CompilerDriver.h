#pragma once
// The compile commands: prepare a build on the user-interface thread, hand it to its worker thread,
// cancel it, and run the last build's program.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/build/BuildLineMap.h"
#include "core/build/BuildRun.h"
#include "core/build/OutputSink.h"
#include "core/project/ProjectServices.h"
#include "platform/Notifications.h"

namespace ordwell {

class FrameEvents;
class ProjectModel;

// The output pane as the compile commands use it, on the user-interface thread.
class BuildOutputPane : public OutputSink {
 public:
  virtual void Clear() = 0;
  // Shows the pane when hidden and notes that the build opened it, so that it hides again when the
  // build succeeds; not when a program runs after the build, whose output the pane is to show.
  virtual void ShowForBuild(bool programRuns) = 0;
};

enum class BuildMode { Normal, Debug, StepThrough };

class CompilerDriver {
 public:
  // services gives what a build needs around it, looked up anew for each build (the panes and the
  // plug-in host come and go); its output receives the rows written while a build is prepared.
  // pane may be null.
  CompilerDriver(ProjectModel& project, std::function<ProjectServices()> services, FrameEvents& frame,
                 BuildOutputPane* pane);
  // Cancels a running compiler, stops watching programs (they keep running) and waits for the workers.
  ~CompilerDriver();
  CompilerDriver(const CompilerDriver&) = delete;
  CompilerDriver& operator=(const CompilerDriver&) = delete;

  // Each returns the started build, or null when none was started (after telling the user why).
  // Debug and step-through builds never run the program themselves: the compiler is in charge.
  std::shared_ptr<BuildRun> BuildProject(bool runAfterBuild, BuildMode mode = BuildMode::Normal);
  std::shared_ptr<BuildRun> BuildHelpExample(bool runAfterBuild, const std::string& exampleSource);
  // Compile (F4) and Compile and Run (F5): the help example when one is shown, else the project.
  std::shared_ptr<BuildRun> Compile(bool runAfterBuild, const std::string& helpExampleSource);

  // Where the output of the built program and of the compiler goes: to the output rows, or (the
  // default) to ours.
  void SetProgramOutputAsRows(bool on) { programOutputAsRows_ = on; }

  void CancelCompile();  // the build whose compiler runs; Cancel Compile is offered only then
  bool IsCompiling() const { return compiling_; }
  bool CanCompile() const;  // no build runs and the project has files

  // The executable of the last build; Execute Last Build starts it in the project folder.
  bool CanExecuteLastBuild() const;
  bool ExecuteLastBuild();

  const BuildLineMap& lineMap() const { return lineMap_; }
  // Whether the rows that come now belong to a build of the project (not of a help example).
  bool LastBuildIsProject() const;
  // A build's line map and rows belong to its project: another project starts without them.
  void ForgetBuilds();

 private:
  bool BeginBuild();
  void PrepareOutputPane(const EditorSettings& settings, bool programRuns);
  void EnsureNotificationReceiver(const ProjectServices& services);
  std::shared_ptr<BuildRun> Start(BuildJob job, bool runAfterBuild, const ProjectServices& services);
  BuildJob JobFromSettings(const ProjectServices& services) const;
  void ReapFinishedWorkers();

  struct Worker {
    std::shared_ptr<BuildRun> run;
    std::thread thread;
  };

  ProjectModel& project_;
  std::function<ProjectServices()> services_;
  FrameEvents& frame_;
  BuildOutputPane* pane_;
  BuildLineMap lineMap_;
  std::atomic<bool> compiling_{false};
  bool programOutputAsRows_ = false;
  std::shared_ptr<BuildRun> current_;  // the build whose compiler runs or ran last
  std::vector<Worker> workers_;
  platform::NotificationReceiver notifications_;
};

}  // namespace ordwell
