#pragma once
// The texts searched for (and put in) during the run, which the search dialogs' combo boxes list.
// They are not saved.
#include <string>
#include <vector>

namespace ordwell {

class SearchHistory {
 public:
  // Adds text at the end unless an equal entry (exact comparison) exists; true when it was added.
  bool Add(const std::string& text);
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

// The histories of the run: of Find and Replace's two boxes and of Find In Files.
struct SearchHistories {
  SearchHistory find;
  SearchHistory replace;
  SearchHistory findInFiles;
};

}  // namespace ordwell
