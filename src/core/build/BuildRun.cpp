/*
 * Passes a build's report from its worker to waiting threads under one mutex.
 */
#include "core/build/BuildRun.h"

namespace ordwell {

void BuildRun::Finish(BuildReport report) {
  {
    std::lock_guard lock(mutex_);
    report_ = std::move(report);
    done_ = true;
    // The callback runs with the mutex held, so it must not call back into this run.
    if (wake_) wake_();
  }
  finished_.notify_all();
}

bool BuildRun::IsFinished() const {
  std::lock_guard lock(mutex_);
  return done_;
}

void BuildRun::WhenFinished(std::function<void()> wake) {
  std::lock_guard lock(mutex_);
  if (done_)
    wake();
  else
    wake_ = std::move(wake);
}

BuildReport BuildRun::Wait() const {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return done_; });
  return report_;
}

}  // namespace ordwell
