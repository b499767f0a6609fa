#include "core/build/BuildRun.h"

namespace ordwell {

void BuildRun::Finish(BuildReport report) {
  {
    std::lock_guard lock(mutex_);
    report_ = std::move(report);
    done_ = true;
  }
  finished_.notify_all();
}

bool BuildRun::IsFinished() const {
  std::lock_guard lock(mutex_);
  return done_;
}

bool BuildRun::WaitFor(std::chrono::milliseconds wait) const {
  std::unique_lock lock(mutex_);
  return finished_.wait_for(lock, wait, [this] { return done_; });
}

BuildReport BuildRun::Wait() const {
  std::unique_lock lock(mutex_);
  finished_.wait(lock, [this] { return done_; });
  return report_;
}

}  // namespace ordwell
