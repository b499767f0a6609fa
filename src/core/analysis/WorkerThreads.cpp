/*
 * Runs each piece of work on its own thread and keeps the thread in a list until it is joined,
 * either by a later Start once its done flag is set or by JoinAll.
 */
#include "core/analysis/WorkerThreads.h"

#include <atomic>

namespace ordwell {

void WorkerThreads::Start(std::function<void()> work) {
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::lock_guard lock(mutex_);
  workers_.remove_if([](Worker& worker) {
    if (!worker.done->load()) return false;
    worker.thread.join();
    return true;
  });
  workers_.push_back({std::thread([work = std::move(work), done] {
                        work();
                        done->store(true);
                      }),
                      done});
}

void WorkerThreads::JoinAll() {
  std::list<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // Takes the list out so that the joins run without the mutex and Start is not blocked
    // meanwhile.
    workers.swap(workers_);
  }
  for (auto& worker : workers) worker.thread.join();
}

}  // namespace ordwell
