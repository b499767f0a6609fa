#pragma once
// Work that must run on the user-interface thread, asked for from any thread. A worker's call is
// queued and the worker waits until the user-interface thread has run it; there it runs at once.
// The program decides how the user-interface thread is told (the GUI posts to its event loop, the
// command-line tool runs the queue in its wait loop); Close releases every waiting caller.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ordwell {

class UiThreadCalls {
 public:
  // Made on the user-interface thread. wakeUp is called from the asking thread after a call was
  // queued and must make the user-interface thread call RunPending soon; it is never called after Close.
  explicit UiThreadCalls(std::function<void()> wakeUp = {});
  ~UiThreadCalls();
  UiThreadCalls(const UiThreadCalls&) = delete;
  UiThreadCalls& operator=(const UiThreadCalls&) = delete;

  bool OnUiThread() const { return std::this_thread::get_id() == uiThread_; }

  // Runs call on the user-interface thread and returns once it has run. False when it was not run
  // because the calls are closed.
  bool Run(const std::function<void()>& call);

  // On the user-interface thread: runs every queued call.
  void RunPending();
  // On the user-interface thread: waits until a call is queued, but at most for wait, then runs every
  // queued call. For a thread that has nothing else to do meanwhile.
  void WaitAndRunPending(std::chrono::milliseconds wait);
  // From any thread: the wait of WaitAndRunPending under way, or else of the next one, ends at once.
  void Wake();
  // On the user-interface thread: nothing runs any more; callers waiting now or later get false.
  void Close();

 private:
  struct Pending {
    const std::function<void()>* call;
    bool done = false;
    bool ran = false;
  };

  const std::thread::id uiThread_;
  const std::function<void()> wakeUp_;
  std::mutex mutex_;
  std::condition_variable finished_;
  std::condition_variable queued_;
  std::deque<Pending*> queue_;
  bool closed_ = false;
  bool woken_ = false;
};

}  // namespace ordwell
