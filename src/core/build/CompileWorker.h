#pragma once
// The thread of one build: starts the compiler, follows its progress and messages, judges the result
// and, when asked, runs the built program and watches it for a run-time error.
#include <atomic>

namespace ordwell {

class BuildRun;
class FrameEvents;
class PluginEvents;
namespace platform {
class NotificationReceiver;
}

struct WorkerLinks {
  FrameEvents& frame;
  PluginEvents* plugins = nullptr;
  platform::NotificationReceiver* notifications = nullptr;  // the compiler's wake-ups; null when unbound
  std::atomic<bool>& compiling;                             // cleared once the result is judged
};

// Runs the whole build on the calling thread and finishes run with its report.
void CompileWorker(BuildRun& run, WorkerLinks links);

}  // namespace ordwell
