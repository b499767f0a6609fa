/*
 * Turns a selection into one replacement edit by handing each line of it to a small per-line
 * function. The selection is first put in order, clipped to the text and widened back to a line
 * start; then each line is changed and joined to the result. Both public functions share this path
 * and differ only in the function they pass. The text itself is left alone: the caller gets the
 * range and its new contents, or nothing when the selection is empty.
 */
#include "core/editor/CommentSelection.h"

#include <algorithm>

namespace ordwell {
namespace {

// The selection widened back to the start of its first line.
std::optional<std::pair<std::size_t, std::size_t>> LineBlock(std::string_view text, std::size_t s, std::size_t e) {
  if (s > e) std::swap(s, e);
  e = std::min(e, text.size());
  s = std::min(s, e);
  if (s == e) return std::nullopt;
  if (s < text.size() && text[s] == '\n') {
    ++s;  // the selection began at a line end: the next line is the first one
  } else {
    // The search starts at s - 1 so that a caret already at a line start finds the feed just
    // before it: in "ab\ncd", both s = 3 and s = 4 give 3.
    const auto feed = text.rfind('\n', s == 0 ? 0 : s - 1);
    s = (s == 0 || feed == std::string_view::npos) ? 0 : feed + 1;
  }
  return std::make_pair(s, e);
}

template <typename ChangeLine>
std::optional<BlockEdit> ChangeLines(std::string_view text, std::size_t selStart, std::size_t selEnd,
                                     ChangeLine change) {
  const auto block = LineBlock(text, selStart, selEnd);
  if (!block) return std::nullopt;
  const auto [s, e] = *block;
  const std::string_view original = text.substr(s, e - s);
  std::string changed;
  std::size_t lineStart = 0;
  while (lineStart < original.size()) {
    std::size_t feed = original.find('\n', lineStart);
    const std::size_t next = feed == std::string_view::npos ? original.size() : feed + 1;
    // Each piece keeps its line feed, so the line structure survives, and a selection that ends
    // just after a feed leaves the next line out.
    changed += change(original.substr(lineStart, next - lineStart));
    lineStart = next;
  }
  return BlockEdit{s, e, changed};
}

}  // namespace

std::optional<BlockEdit> CommentLines(std::string_view text, std::size_t selStart, std::size_t selEnd) {
  return ChangeLines(text, selStart, selEnd, [](std::string_view line) {
    return line.substr(0, 2) == "//" ? std::string(line) : "// " + std::string(line);
  });
}

std::optional<BlockEdit> UncommentLines(std::string_view text, std::size_t selStart, std::size_t selEnd) {
  return ChangeLines(text, selStart, selEnd, [](std::string_view line) {
    // The longer mark is tried first, since "//" alone would leave the blank behind. One mark is
    // taken per call: "// // x" becomes "// x".
    if (line.substr(0, 3) == "// ") return std::string(line.substr(3));
    if (line.substr(0, 2) == "//") return std::string(line.substr(2));
    return std::string(line);
  });
}

}  // namespace ordwell
