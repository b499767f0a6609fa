/*
 * Works out indentation changes without touching the text. Both commands find their lines in the
 * same way and return one entry for each line that changes, with offsets into the text as it was
 * before. Mapping a position through such a list therefore takes an old offset and relies on the
 * entries being in document order.
 */
#include "core/editor/LineIndent.h"

#include <algorithm>

namespace ordwell {
namespace {

struct LineRange {
  std::size_t start;
  std::size_t end;  // the line feed, or the end of the text
};

// The lines from the selection's first to its last, in order.
std::vector<LineRange> SelectedLines(std::string_view text, std::size_t selStart, std::size_t selEnd) {
  // Offsets past the text are pulled back to its end, and an end before the start counts as an
  // empty selection at the start.
  selStart = std::min(selStart, text.size());
  selEnd = std::clamp(selEnd, selStart, text.size());
  const auto lineStartOf = [&](std::size_t at) {
    const auto feed = at == 0 ? std::string_view::npos : text.rfind('\n', at - 1);
    return feed == std::string_view::npos ? 0 : feed + 1;
  };
  std::size_t last = lineStartOf(selEnd);
  // In "ab\ncd\n" with 0 to 3 selected, the end sits at the start of the second line, so last
  // drops from 3 to 0 and only the first line is taken.
  if (selEnd > selStart && last == selEnd && last > lineStartOf(selStart)) last = lineStartOf(selEnd - 1);
  std::vector<LineRange> lines;
  for (std::size_t start = lineStartOf(selStart);;) {
    const auto feed = text.find('\n', start);
    const std::size_t end = feed == std::string_view::npos ? text.size() : feed;
    lines.push_back({start, end});
    if (start >= last || end == text.size()) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::vector<IndentChange> IndentLines(std::string_view text, std::size_t selStart, std::size_t selEnd, int tabWidth,
                                      bool useTabs) {
  const std::string level =
      useTabs ? std::string("\t") : std::string(static_cast<std::size_t>(std::max(tabWidth, 1)), ' ');
  const std::vector<LineRange> lines = SelectedLines(text, selStart, selEnd);
  std::vector<IndentChange> changes;
  for (const LineRange& line : lines)
    if (line.end > line.start || lines.size() == 1) changes.push_back({line.start, 0, level});
  return changes;
}

std::vector<IndentChange> OutdentLines(std::string_view text, std::size_t selStart, std::size_t selEnd, int tabWidth) {
  const auto width = static_cast<std::size_t>(std::max(tabWidth, 1));
  std::vector<IndentChange> changes;
  for (const LineRange& line : SelectedLines(text, selStart, selEnd)) {
    std::size_t removed = 0;
    while (removed < width && line.start + removed < line.end && text[line.start + removed] == ' ') ++removed;
    // With a width of 4, two blanks and a tab lose all three characters, but after four blanks the
    // level is complete and a tab stays.
    if (removed < width && line.start + removed < line.end && text[line.start + removed] == '\t') ++removed;
    if (removed > 0) changes.push_back({line.start, removed, {}});
  }
  return changes;
}

std::size_t PositionAfter(const std::vector<IndentChange>& changes, std::size_t position, bool keepLineStarts) {
  // Earlier lines only ever change at their start, so what they gain or lose adds up.
  std::size_t gained = 0, lost = 0;
  for (const IndentChange& change : changes) {
    if (position < change.lineStart || (position == change.lineStart && keepLineStarts)) break;
    // The offset is inside removed indentation. If lines at 0 and 10 each lose 4 characters,
    // position 12 lands at 10 - 4 = 6, the second line's new start.
    if (position < change.lineStart + change.removed) return change.lineStart + gained - lost;
    gained += change.inserted.size();
    lost += change.removed;
  }
  return position + gained - lost;
}

}  // namespace ordwell
