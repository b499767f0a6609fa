/*
 * Keeps the output rows in arrival order behind one mutex and works out their Line column. Rows
 * leave only all together, so a row's position, its index plus one, holds until the list is
 * cleared. Hiding a kind drops nothing: the flags are read when the visible rows are gathered, and
 * those are handed out as copies. The functions that look for a line number use no list state and
 * share one marker text.
 */
#include "core/build/OutputList.h"

#include <cstdint>

#include "core/build/BuildLineMap.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {
constexpr std::string_view kAtLine = " at line ";
}

int OutputList::Add(std::string text, OutputKind kind, std::optional<std::string> line) {
  std::string column = line ? std::move(*line) : OutputLineColumn(text);
  std::lock_guard lock(mutex_);
  messages_.push_back({std::move(text), kind, std::move(column)});
  ++counts_[Index(kind)];
  return static_cast<int>(messages_.size());
}

// The visibility flags stay, so a hidden kind remains hidden for the rows that follow.
void OutputList::Clear() {
  std::lock_guard lock(mutex_);
  messages_.clear();
  for (int& count : counts_) count = 0;
}

void OutputList::SetVisible(OutputKind kind, bool visible) {
  std::lock_guard lock(mutex_);
  visible_[Index(kind)] = visible;
}

bool OutputList::IsVisible(OutputKind kind) const {
  std::lock_guard lock(mutex_);
  return visible_[Index(kind)];
}

int OutputList::Count(OutputKind kind) const {
  std::lock_guard lock(mutex_);
  return counts_[Index(kind)];
}

bool OutputList::Empty() const {
  std::lock_guard lock(mutex_);
  return messages_.empty();
}

std::vector<OutputRow> OutputList::VisibleRows() const {
  std::lock_guard lock(mutex_);
  std::vector<OutputRow> rows;
  for (std::size_t n = 0; n < messages_.size(); ++n) {
    const OutputMessage& message = messages_[n];
    if (visible_[Index(message.kind)])
      rows.push_back({static_cast<int>(n + 1), message.kind, message.text, message.line});
  }
  return rows;
}

std::string OutputList::VisibleText() const {
  std::string text;
  // No lock is held here, because VisibleRows takes the mutex itself and it is not recursive.
  for (const OutputRow& row : VisibleRows()) {
    text += Cp1252FromUtf8(row.text);
    text += "\r\n";
  }
  return text;
}

std::string OutputLineColumn(std::string_view text) {
  const auto at = text.find(kAtLine);
  if (at == std::string_view::npos) return {};
  std::string_view line = text.substr(at + kAtLine.size());
  if (!line.empty() && line.back() == '.') line.remove_suffix(1);
  return std::string(line);
}

std::string ProjectBuildLineColumn(std::string_view text, const BuildLineMap& map, const ProjectModel& project) {
  if (const auto buildLine = OutputRowBuildLine(text))
    if (const auto place = BuildLinePlace(map, project, *buildLine))
      return place->file + ":" + std::to_string(place->line);
  return OutputLineColumn(text);
}

std::optional<int> OutputRowBuildLine(std::string_view text) {
  if (text.find(kAtLine) == std::string_view::npos) return std::nullopt;
  const std::int32_t n = LeadingInt(OutputLineColumn(text));
  // INT32_MAX is returned unchanged, as adding 1 would overflow; 41 gives 42.
  return n < INT32_MAX ? n + 1 : n;
}

std::string OutputToggleCaption(OutputKind kind, int count) {
  const char* noun = kind == OutputKind::Error ? " Error" : kind == OutputKind::Warning ? " Warning" : " Message";
  return std::to_string(count) + noun + (count == 1 ? "" : "s");
}

}  // namespace ordwell
