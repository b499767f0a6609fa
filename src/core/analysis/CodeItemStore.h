#pragma once
// The process-wide code model: the six lists of code items behind one lock. Scans hold the lock for
// their whole walk; readers on the user-interface thread wait at most 1 ms (word classification,
// period lists) or 10 ms (code view) and skip their work when it is busy.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/analysis/CodeItems.h"

namespace ordwell {

// Positions, in each list, of the items of one upper-case name, in list order.
struct NamedItems {
  std::vector<std::uint32_t> functions, types, labels, variables, constants;
};

// The items of the code model by upper-case name, looked up without regard to ASCII case.
class CodeItemIndex {
 public:
  void Build(const CodeItems& items);
  // Null when no item has the name.
  const NamedItems* Find(std::string_view name) const;

 private:
  struct FoldedHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const;
  };
  struct FoldedEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  std::unordered_map<std::string, NamedItems, FoldedHash, FoldedEqual> byName_;
};

class CodeItemStore {
 public:
  using Lock = std::unique_lock<std::timed_mutex>;
  static constexpr std::chrono::milliseconds kClassifyWait{1};  // word classification, period lists
  static constexpr std::chrono::milliseconds kViewWait{10};     // code view and scans

  // owns_lock() tells whether it was taken within wait.
  Lock TryLock(std::chrono::milliseconds wait) { return Lock(mutex_, wait); }
  Lock LockWithoutLimit() { return Lock(mutex_); }

  // Every access needs the lock; the argument proves it is held.
  const CodeItems& Items(const Lock& lock) const { return items_; }
  CodeItems& Modify(const Lock& lock) {
    indexCurrent_ = false;
    return items_;
  }
  // The name index of the current lists, rebuilt after a change.
  const CodeItemIndex& Index(const Lock& lock);

  // The store's copy of path, for the items filed under it.
  ItemFile FileFor(const Lock& lock, const std::string& path);
  // Removes every item filed under file (exact, case-sensitive comparison).
  void RemoveFile(const Lock& lock, const std::string& file);
  // Frees every item of the six lists; waits for the lock without a time limit.
  void ClearCodeItems();
  // The lists of functions, types, labels, variables and constants in ascending order of their
  // names (functions by upper-case name, the others as written), code unit by code unit; errors
  // keep their order. The code view's alphabetical order.
  void SortByName(const Lock& lock);

 private:
  std::timed_mutex mutex_;
  CodeItems items_;
  std::unordered_map<std::string, ItemFile> files_;
  CodeItemIndex index_;
  bool indexCurrent_ = false;
};

}  // namespace ordwell
