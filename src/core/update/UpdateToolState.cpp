/*
 * Drives an installation pass as a small state machine. BeginInstall yields the first checked row,
 * each RowInstalled credits that row and yields the next, and the last step writes the record and
 * ends the pass. Stopped ends it early without writing.
 */
#include "core/update/UpdateToolState.h"

#include <algorithm>
#include <functional>

#include "core/update/UpdateRecord.h"

namespace ordwell {

// Integer division drops the remainder: 2047 bytes give "Downloaded 1KB".
std::string DownloadedText(std::uint64_t bytes) { return "Downloaded " + std::to_string(bytes / 1024) + "KB"; }

// The parameter is moved from first, so known_ must read from the member recordPath_, which has to
// stay declared before it.
UpdateToolState::UpdateToolState(std::string recordPath)
    : recordPath_(std::move(recordPath)), known_(ReadInstalledIdentifiers(recordPath_)) {}

int UpdateToolState::AddEntry(UpdateEntry entry) {
  entries_.push_back(std::move(entry));
  checked_.push_back(false);
  return rowCount() - 1;
}

bool UpdateToolState::SetChecked(int row, bool on) {
  if (installing_) return false;
  checked_[static_cast<std::size_t>(row)] = on;
  return true;
}

bool UpdateToolState::installEnabled() const {
  return !installing_ && std::find(checked_.begin(), checked_.end(), true) != checked_.end();
}

UpdateToolState::Step UpdateToolState::BeginInstall() {
  if (!installEnabled()) return {};
  installing_ = true;
  currentRow_ = -1;
  bytes_ = 0;
  started_ = 0;
  nextRow_ = 0;
  return NextStep();
}

UpdateToolState::Step UpdateToolState::RowInstalled() { return NextStep(); }

UpdateToolState::Step UpdateToolState::NextStep() {
  // On the call from BeginInstall currentRow_ is -1, so no row is credited before one has been
  // installed.
  if (currentRow_ >= 0) {
    installedNow_.push_back(entries_[static_cast<std::size_t>(currentRow_)].identifier);
    removedRows_.push_back(currentRow_);
  }
  for (int row = nextRow_; row < rowCount(); ++row) {
    if (!checked(row)) continue;
    currentRow_ = row;
    ++started_;
    nextRow_ = row + 1;
    return {Step::Install, row, {}};
  }
  RecordInstalled();
  // With three rows listed, three started means all were checked; two started leaves one row and
  // takes the path below.
  if (started_ == rowCount()) {
    ResetPass();
    return {Step::AllInstalled, -1, {}};
  }
  Step step{Step::ChosenInstalled, -1, removedRows_};
  // Highest first keeps the remaining numbers valid: erasing row 0 before row 2 would shift the
  // old row 2 to 1.
  std::sort(step.removedRows.begin(), step.removedRows.end(), std::greater<>());
  for (const int row : step.removedRows) {
    entries_.erase(entries_.begin() + row);
    checked_.erase(checked_.begin() + row);
  }
  removedRows_.clear();
  ResetPass();
  return step;
}

std::string UpdateToolState::AddBytes(std::uint64_t count) {
  bytes_ += count;
  return DownloadedText(bytes_);
}

void UpdateToolState::Stopped() {
  ResetPass();
  removedRows_.clear();
}

void UpdateToolState::RecordInstalled() {
  // A record that cannot be written is not reported: the updates stay installed and are offered again.
  AppendInstalledIdentifiers(recordPath_, installedNow_);
  // Added whether or not the write succeeded, so this object counts them as known either way.
  known_.insert(known_.end(), installedNow_.begin(), installedNow_.end());
  // Emptied so that a later call does not append the same identifiers twice.
  installedNow_.clear();
}

void UpdateToolState::ResetPass() {
  installing_ = false;
  currentRow_ = -1;
  bytes_ = 0;
  started_ = 0;
  nextRow_ = 0;
}

}  // namespace ordwell
