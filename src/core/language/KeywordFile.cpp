/*
 * Parses single keyword lines and lists the keyword files in a fixed order.
 */
#include "core/language/KeywordFile.h"

#include <algorithm>

#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {

std::optional<KeywordEntry> ParseKeywordLine(std::string_view line) {
  if (line.empty() || line[0] == '[') return std::nullopt;
  KeywordEntry entry;
  const std::size_t first = line.find('=');
  // Without "=", first is npos and the whole line becomes the keyword.
  entry.keyword = ToUpperAscii(line.substr(0, first));
  if (first != std::string_view::npos) {
    const std::string_view rest = line.substr(first + 1);
    const std::size_t second = rest.find('=');
    entry.helpPage = std::string(rest.substr(0, second));
    if (second != std::string_view::npos) {
      for (const char c : rest.substr(second + 1))
        if (c != '=') entry.syntax += c;
    }
  }
  // Also covers an empty middle field: "A==x" gets the main page and the syntax "x".
  if (entry.helpPage.empty()) entry.helpPage = kMainHelpPage;
  return entry;
}

std::vector<std::string> KeywordFileNames(const std::string& directory) {
  std::vector<std::string> names;
  for (auto& name : platform::EntryNamesIn(directory))
    if (EndsWithNoCase(name, ".ini")) names.push_back(std::move(name));
  // Both the checksum and the choice between duplicate keywords depend on this order, so directory
  // order must not show through.
  std::sort(names.begin(), names.end(), FileNameLess);
  return names;
}

}  // namespace ordwell
