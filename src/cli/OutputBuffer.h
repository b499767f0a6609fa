#pragma once
// Text on its way to the console, written in place into memory that keeps its room from one use to
// the next: a check of a large project prints about as many bytes as it reads, and memory taken
// afresh for each file would cost a page fault every few kilobytes.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace ordwell::cli {

class OutputBuffer {
 public:
  // Room for at least most more bytes at the returned position; Advance to where writing ended.
  char* Room(std::size_t most) {
    if (bytes_.size() - used_ < most) bytes_.resize(std::max(used_ + most, 2 * bytes_.size()));
    return bytes_.data() + used_;
  }
  void Advance(const char* end) { used_ = static_cast<std::size_t>(end - bytes_.data()); }

  void Append(std::string_view text) {
    char* at = Room(text.size());
    std::copy(text.begin(), text.end(), at);
    Advance(at + text.size());
  }

  std::string_view View() const { return {bytes_.data(), used_}; }
  void Clear() { used_ = 0; }

 private:
  std::string bytes_;  // its size is the room; what is written ends at used_
  std::size_t used_ = 0;
};

}  // namespace ordwell::cli
