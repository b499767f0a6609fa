/*
 * Hands calls from worker threads to one thread through a queue of pointers guarded by mutex_. A
 * worker sleeps on finished_ until its entry is marked done, while queued_ wakes the
 * user-interface thread in WaitAndRunPending. Close marks waiting entries done but not run, which
 * is how their callers get false.
 */
#include "core/app/UiThreadCalls.h"

namespace ordwell {

UiThreadCalls::UiThreadCalls(std::function<void()> wakeUp)
    : uiThread_(std::this_thread::get_id()), wakeUp_(std::move(wakeUp)) {}

UiThreadCalls::~UiThreadCalls() { Close(); }

bool UiThreadCalls::Run(const std::function<void()>& call) {
  if (OnUiThread()) {
    {
      std::lock_guard lock(mutex_);
      if (closed_) return false;
    }
    call();
    return true;
  }
  // Lives on the worker's stack; the queued pointer stays valid because Run does not return before
  // done is set.
  Pending pending{&call};
  std::unique_lock lock(mutex_);
  if (closed_) return false;
  queue_.push_back(&pending);
  queued_.notify_one();
  // Under the lock, so that Close (which takes it) knows no wake-up is under way afterwards: the
  // wake-up may name a window that is gone once the calls are closed.
  if (wakeUp_) wakeUp_();
  finished_.wait(lock, [&] { return pending.done; });
  return pending.ran;
}

void UiThreadCalls::RunPending() {
  for (;;) {
    Pending* pending = nullptr;
    {
      // The lock is dropped before the call runs, so the call may use Run itself and workers can
      // go on queuing.
      std::lock_guard lock(mutex_);
      if (queue_.empty() || closed_) return;
      pending = queue_.front();
      queue_.pop_front();
    }
    (*pending->call)();
    {
      std::lock_guard lock(mutex_);
      pending->done = true;
      pending->ran = true;
    }
    // Workers share finished_, so all are woken and each checks its own done.
    finished_.notify_all();
  }
}

void UiThreadCalls::WaitAndRunPending(std::chrono::milliseconds wait) {
  {
    std::unique_lock lock(mutex_);
    queued_.wait_for(lock, wait, [this] { return !queue_.empty() || closed_ || woken_; });
    woken_ = false;
  }
  RunPending();
}

void UiThreadCalls::Wake() {
  {
    std::lock_guard lock(mutex_);
    woken_ = true;
  }
  queued_.notify_one();
}

void UiThreadCalls::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    for (Pending* pending : queue_) pending->done = true;
    queue_.clear();
  }
  finished_.notify_all();
}

}  // namespace ordwell
