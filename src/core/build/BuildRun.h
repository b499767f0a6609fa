#pragma once
// One build: what its worker was given when the build was prepared, its own flags, and its results.
// Each build keeps its flags, so a worker that still watches an older build's program cannot cancel
// or start anything of a newer build.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace ordwell {

enum class BuildKind { Project, HelpExample };

// Fixed when the build is prepared: the project and the settings may change while the worker runs.
struct BuildJob {
  BuildKind kind = BuildKind::Project;
  std::string installFolder;     // ends with '/'
  std::string tempFolder;        // ends with '/'
  std::string writePath;         // the temporary project the compiler is given
  std::string buildSource;       // the assembled source, removed once the compiler has ended
  std::string outputFile;        // the executable the compiler is to write
  std::string programFolder;     // working folder of the built program
  std::string programArguments;  // the project's command-line arguments
  std::int32_t totalLines = 0;
  std::vector<std::int32_t> editedLines;  // of the build line map, ascending
  bool readCompilerStatus = true;
  bool higherPriority = false;
  bool comprehensiveReporting = false;
  // The built program's standard output and error (but its run-time error) become message rows (in
  // the IDE, which has no console) instead of going to our own, and so does what the compiler prints.
  bool programOutputAsRows = false;
};

// What a build came to; complete once its worker has finished.
struct BuildReport {
  bool succeeded = false;
  std::string compilerMessage;                   // the compiler's last message (UTF-8), empty when none
  std::optional<std::int32_t> messageLine;       // the build-source line (from 1) it names
  std::string runtimeError;                      // the built program's run-time error, empty when none
  std::optional<std::int32_t> runtimeErrorLine;  // the build-source line (from 1) it names
};

class BuildRun {
 public:
  explicit BuildRun(BuildJob job) : job(std::move(job)) {}

  const BuildJob job;
  std::atomic<bool> cancelRequested{false};  // stops the compiler, or the program once it runs
  std::atomic<bool> runAfterBuild{false};
  std::atomic<bool> stopWatching{false};  // the editor closes: stop waiting for the program

  void Finish(BuildReport report);  // by the worker, last
  bool IsFinished() const;
  // wake runs when the worker finishes (at once when it has), before any waiting thread can see it
  // finished: for a thread that waits on something else meanwhile.
  void WhenFinished(std::function<void()> wake);
  BuildReport Wait() const;  // blocks until the worker has finished

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable finished_;
  bool done_ = false;
  std::function<void()> wake_;
  BuildReport report_;
};

}  // namespace ordwell
