/*
 * Converts between sorted entries and the cache text, and checks that a text is complete before
 * its entries are relied on.
 */
#include "core/language/KeywordCache.h"

#include "core/text/TextLines.h"

namespace ordwell {

std::string KeywordCacheText(std::int32_t checksum, const std::vector<KeywordEntry>& entries) {
  std::string text = std::to_string(checksum) + " " + std::to_string(entries.size()) + "\r\n";
  for (const auto& entry : entries) {
    for (const std::string* line : {&entry.keyword, &entry.syntax, &entry.helpPage}) {
      text += *line;
      text += "\r\n";
    }
  }
  return text;
}

bool KeywordCacheIsWhole(std::string_view text) {
  if (text.empty() || text.back() != '\n') return false;
  std::size_t lines = 0;
  ForEachLine(text, [&](std::string_view) { ++lines; });
  if ((lines - 1) % 3 != 0) return false;
  const std::string_view first = text.substr(0, text.find_first_of("\r\n"));
  // The search starts at the first character that is not blank, so leading blanks are not taken
  // for the separator before the count.
  const auto blank = first.find(' ', first.find_first_not_of(" \t"));
  if (blank == std::string_view::npos) return true;
  const std::string_view count = Trim(first.substr(blank));
  if (count.empty() || count.find_first_not_of("0123456789") != std::string_view::npos) return true;
  // Comparing as text avoids overflow on a long run of digits.
  return count == std::to_string((lines - 1) / 3);
}

std::int32_t KeywordCacheChecksum(std::string_view text) {
  const auto lineEnd = text.find_first_of("\r\n");
  return LeadingInt(text.substr(0, lineEnd));
}

KeywordTable KeywordTableFromCache(std::string_view text) {
  const std::vector<std::string_view> lines = SplitLines(text);
  const auto line = [&](std::size_t i) { return i < lines.size() ? std::string(lines[i]) : std::string(); };
  KeywordTable table;
  table.Reserve();
  for (std::size_t i = 1; i < lines.size(); i += 3) table.Append(KeywordEntry{line(i), line(i + 1), line(i + 2)});
  // Sets the split positions that MatchKeyword searches by, so it must follow the last Append.
  table.FinishLoading();
  return table;
}

}  // namespace ordwell
