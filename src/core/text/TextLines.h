#pragma once
// Small text helpers shared by the readers of the dialect's files.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// Splits text into lines; CR LF, LF and a lone CR all end a line. A final line break does not
// start another (empty) line.
std::vector<std::string_view> SplitLines(std::string_view text);

// Calls onLine(line) for each line of text as SplitLines splits it, without collecting them: build
// sources run to millions of lines.
template <typename OnLine>
void ForEachLine(std::string_view text, OnLine&& onLine) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const char* lineEnd = p;
    while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r') ++lineEnd;
    onLine(std::string_view(p, static_cast<std::size_t>(lineEnd - p)));
    p = lineEnd + 1;
    if (lineEnd + 1 < end && lineEnd[0] == '\r' && lineEnd[1] == '\n') ++p;
  }
}

// The leading decimal integer of text after leading blanks, with an optional sign; 0 without
// digits. Values beyond 32 bits are clamped.
std::int32_t LeadingInt(std::string_view text);

std::string_view Trim(std::string_view text);  // blanks and tabs at both ends
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view suffix);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// The order in which files of a folder are taken: by name without regard to ASCII case, as Windows
// lists them, and names that differ only in case (possible here) in a fixed order too.
bool FileNameLess(std::string_view a, std::string_view b);

// Joins lines, each followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace ordwell
