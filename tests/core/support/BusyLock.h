#pragma once
// Holds the code item lock on another thread for as long as it lives, as a long scan would.
#include <atomic>
#include <thread>

#include "core/analysis/CodeItemStore.h"

namespace ordwell::test {

class BusyLock {
 public:
  explicit BusyLock(CodeItemStore& store)
      : holder_([this, &store] {
          const auto lock = store.LockWithoutLimit();
          held_ = true;
          while (!release_) std::this_thread::yield();
        }) {
    while (!held_) std::this_thread::yield();
  }
  ~BusyLock() {
    release_ = true;
    holder_.join();
  }

 private:
  std::atomic<bool> held_{false};
  std::atomic<bool> release_{false};
  std::thread holder_;
};

}  // namespace ordwell::test
