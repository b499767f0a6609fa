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

// Blanks and tabs at both ends.
inline std::string_view Trim(std::string_view text) {
  std::size_t first = 0, end = text.size();
  while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
  while (end > first && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  return text.substr(first, end - first);
}

inline char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

// Comparisons without regard to the case of ASCII letters. They run for most statements of every
// scan, so they are inline.
inline bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}
inline bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}
inline bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

// The order in which files of a folder are taken: by name without regard to ASCII case, as Windows
// lists them, and names that differ only in case (possible here) in a fixed order too.
bool FileNameLess(std::string_view a, std::string_view b);

// The pieces of text between separators, in order; empty pieces are skipped.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator);

// Joins lines, each followed by CR LF.
std::string JoinCrLf(const std::vector<std::string>& lines);

}  // namespace ordwell
