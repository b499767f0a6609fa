// A line of a keyword file: whatever it holds, the entry has no "=" in its keyword or syntax and
// always a help page, and the table built from such entries matches at every position safely.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/language/KeywordFile.h"
#include "core/text/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<ordwell::KeywordEntry> entries;
  for (const std::string_view line : ordwell::SplitLines(text)) {
    const auto entry = ordwell::ParseKeywordLine(line);
    if (!entry) continue;
    if (entry->keyword.find('=') != std::string::npos || entry->syntax.find('=') != std::string::npos ||
        entry->helpPage.empty())
      std::abort();
    entries.push_back(*entry);
  }
  const ordwell::KeywordTable table = ordwell::KeywordTable::FromEntries(std::move(entries));
  for (std::size_t start = 0; start < text.size(); ++start) {
    const std::string upper = ordwell::ToUpperAscii(text.substr(start, 2));
    const auto match = table.MatchKeyword(text, start, text.size(), upper[0], upper.size() > 1 ? upper[1] : '\0');
    if (match && (match->lastOffset < start || match->lastOffset >= text.size())) std::abort();
  }
  return 0;
}
