#include "platform/ChildProcess.h"

namespace ordwell::platform {
namespace {

// A program that writes endlessly without a line break still gets its text delivered in pieces.
constexpr std::size_t kLongestLine = 64 * 1024;

}  // namespace

std::vector<std::string> TakeLines(std::string& pending, bool flush) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t newline; (newline = pending.find('\n', start)) != std::string::npos; start = newline + 1) {
    std::string line = pending.substr(start, newline - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  pending.erase(0, start);
  if ((flush && !pending.empty()) || pending.size() >= kLongestLine) {
    lines.push_back(std::move(pending));
    pending.clear();
  }
  return lines;
}

}  // namespace ordwell::platform
