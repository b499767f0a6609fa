/*
 * Keeps progress values, output rows, opened lines and a count of advice calls, so that a test can
 * check what a build reported. Writes from the build and reads from the test go through one mutex,
 * and the readers hand out copies, not references.
 */
#pragma once
// A frame that records what the build tells it, from any thread.
#include <mutex>
#include <string>
#include <vector>

#include "core/app/FrameEvents.h"

namespace ordwell::test {

class RecordingFrame : public FrameEvents {
 public:
  void StartProgress(int lineCount) override {
    Locked([&] { progress_.push_back(lineCount); });
  }
  void AdvanceProgress(int value) override {
    Locked([&] { progress_.push_back(value); });
  }
  void AddOutputRow(const std::string& text, OutputKind kind) override {
    Locked([&] { rows_.push_back({text, kind}); });
  }
  void ParserIndicator(bool) override {}
  void OpenBuildLine(int buildLine) override {
    Locked([&] { opened_.push_back(buildLine); });
  }
  void AntiVirusAdvice() override {
    Locked([&] { ++advice_; });
  }

  std::vector<std::string> Rows(OutputKind kind) const {
    std::vector<std::string> texts;
    Locked([&] {
      for (const auto& [text, rowKind] : rows_)
        if (rowKind == kind) texts.push_back(text);
    });
    return texts;
  }
  std::vector<int> Progress() const { return Copy(progress_); }  // the start count, then each value
  std::vector<int> OpenedLines() const { return Copy(opened_); }
  int Advice() const {
    int n = 0;
    Locked([&] { n = advice_; });
    return n;
  }

 private:
  // The mutex is not recursive, so f must not call another method that takes it.
  template <typename F>
  void Locked(F f) const {
    std::lock_guard lock(mutex_);
    f();
  }
  // Binding the member to this reference reads nothing; its contents are first touched under the
  // lock.
  std::vector<int> Copy(const std::vector<int>& list) const {
    std::vector<int> copy;
    Locked([&] { copy = list; });
    return copy;
  }
  // Mutable so that the const readers can lock it.
  mutable std::mutex mutex_;
  std::vector<std::pair<std::string, OutputKind>> rows_;
  std::vector<int> progress_, opened_;
  int advice_ = 0;
};

}  // namespace ordwell::test
