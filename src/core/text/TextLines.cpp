/*
 * Cuts text into lines and pieces, reads numbers, and changes or compares letter case. The
 * splitters return views into the caller's text, which must outlive them; the case and join
 * functions build new strings.
 */
#include "core/text/TextLines.h"

#include <limits>

namespace ordwell {
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  ForEachLine(text, [&](std::string_view line) { lines.push_back(line); });
  return lines;
}

std::int32_t LeadingInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    // Stopping here keeps the 64-bit value from overflowing on a long run of digits. "99999999999"
    // stops at 9999999999 and is clamped to 2147483647; "-2147483648" stops at 2147483648 and is
    // negated to exactly the smallest 32-bit value.
    if (value > std::numeric_limits<std::int32_t>::max()) break;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (value < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::string ToUpperAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperAscii(c);
  return out;
}

std::string ToLowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool FileNameLess(std::string_view a, std::string_view b) {
  const std::string upperA = ToUpperAscii(a), upperB = ToUpperAscii(b);
  // Names that differ only in case fall back to their raw bytes, so "A.txt" comes before "a.txt"
  // and two names tie only when identical.
  return upperA != upperB ? upperA < upperB : a < b;
}

std::vector<std::string_view> SplitNonEmpty(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) pieces.push_back(text.substr(start, end - start));
    // After the last piece end is text.size(), so start passes it and the loop ends.
    start = end + 1;
  }
  return pieces;
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

}  // namespace ordwell
