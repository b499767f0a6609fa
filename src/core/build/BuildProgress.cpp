/*
 * Joins a count that keeps restarting into one bar position.
 */
#include "core/build/BuildProgress.h"

namespace ordwell {

void BuildProgress::Start(std::int32_t lineCount) {
  last_ = -1;
  offset_ = 0;
  total_ = std::int64_t{4} * lineCount;
}

std::optional<std::int64_t> BuildProgress::Advance(std::int32_t value) {
  // With 100 lines, 90 followed by 5 adds 100 and gives 105.
  if (value < last_) offset_ += total_ / 4;
  last_ = value;
  if (value + offset_ >= total_) return std::nullopt;
  return value + offset_;
}

}  // namespace ordwell
