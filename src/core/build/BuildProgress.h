#pragma once
// The compile progress bar. The compiler counts each of its four phases from a low value again, so a
// value below the last one starts the next quarter of the bar.
#include <cstdint>
#include <optional>

namespace ordwell {

class BuildProgress {
 public:
  // A build source of lineCount lines: the bar's range is four times that.
  void Start(std::int32_t lineCount);
  // The bar position for status value v (not -1, which ends the display); nothing when the bar stays.
  std::optional<std::int64_t> Advance(std::int32_t value);
  std::int64_t total() const { return total_; }

 private:
  std::int64_t last_ = -1;
  std::int64_t offset_ = 0;
  std::int64_t total_ = 0;
};

}  // namespace ordwell
