#include "core/language/KeywordCache.h"

#include "core/text/TextLines.h"

namespace ordwell {

std::string KeywordCacheText(std::int32_t checksum, const std::vector<KeywordEntry>& entries) {
  std::string text = std::to_string(checksum) + "\r\n";
  for (const auto& entry : entries) {
    for (const std::string* line : {&entry.keyword, &entry.syntax, &entry.helpPage}) {
      text += *line;
      text += "\r\n";
    }
  }
  return text;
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
  table.FinishLoading();
  return table;
}

}  // namespace ordwell
