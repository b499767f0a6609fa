#pragma once
// The state of the "Software Update" dialog without its widgets: the listed updates and their check
// marks, the installation pass that installs the checked ones one after the other, its progress, and
// the record of what was installed. Used on one thread; the workers' results are handed in.
#include <cstdint>
#include <string>
#include <vector>

#include "core/update/UpdateList.h"

namespace ordwell {

// "Downloaded %dKB" with whole kilobytes, truncated.
std::string DownloadedText(std::uint64_t bytes);

class UpdateToolState {
 public:
  // recordPath: "Updates.txt", whose identifiers are known as installed.
  explicit UpdateToolState(std::string recordPath);

  const std::vector<std::string>& knownIdentifiers() const { return known_; }

  // A new unchecked row at the end; returns its number.
  int AddEntry(UpdateEntry entry);
  int rowCount() const { return static_cast<int>(entries_.size()); }
  const UpdateEntry& entry(int row) const { return entries_[static_cast<std::size_t>(row)]; }
  bool checked(int row) const { return checked_[static_cast<std::size_t>(row)]; }
  // False, changing nothing, while a pass runs: its rows are fixed.
  bool SetChecked(int row, bool on);
  // Install is offered when no pass runs and a row is checked.
  bool installEnabled() const;
  bool installing() const { return installing_; }
  int currentRow() const { return currentRow_; }

  struct Step {
    enum Kind {
      None,             // nothing was checked
      Install,          // install the files of row
      AllInstalled,     // every listed update is installed: tell and close
      ChosenInstalled,  // the pass is over: removedRows (highest first) are gone from the list
    } kind = None;
    int row = -1;
    std::vector<int> removedRows;
  };
  // Install pressed: the pass starts with the first checked row.
  Step BeginInstall();
  // The current row's files are installed: the next checked row, or the end of the pass.
  Step RowInstalled();
  // A chunk was written; returns the progress text.
  std::string AddBytes(std::uint64_t count);
  // The pass stopped (failure or cancel): the rows stay; identifiers installed so far wait for the next write.
  void Stopped();
  // Appends the identifiers installed since the last write to the record (Cancel during a pass).
  void RecordInstalled();

 private:
  Step NextStep();
  void ResetPass();

  std::string recordPath_;
  std::vector<std::string> known_;
  std::vector<UpdateEntry> entries_;
  std::vector<bool> checked_;
  std::vector<std::string> installedNow_;
  std::vector<int> removedRows_;
  bool installing_ = false;
  int currentRow_ = -1;
  int nextRow_ = 0;
  int started_ = 0;
  std::uint64_t bytes_ = 0;
};

}  // namespace ordwell
