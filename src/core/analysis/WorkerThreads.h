#pragma once
// Short-lived worker threads that are always joined, never detached: whoever owns the group outlives
// every worker, so no worker can touch state that is already gone.
#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace ordwell {

class WorkerThreads {
 public:
  WorkerThreads() = default;
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;
  ~WorkerThreads() { JoinAll(); }

  // Runs work on a new thread; threads that have finished are joined first.
  void Start(std::function<void()> work);
  // Waits until every worker started so far has finished.
  void JoinAll();

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done;
  };
  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace ordwell
