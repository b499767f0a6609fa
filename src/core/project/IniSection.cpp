/*
 * Parses the text once in the constructor, line by line, carrying only a flag that says whether
 * the current line lies in the wanted section. Matching keys go into a map as owned copies, so the
 * text may go away afterwards; the getters only look up that map.
 */
#include "core/project/IniSection.h"

#include "core/text/TextLines.h"

namespace ordwell {
namespace {
constexpr std::size_t kMaxValueLength = 259;
}

IniSection::IniSection(std::string_view text, std::string_view section, std::string_view initialSection) {
  bool inSection = EqualsNoCase(initialSection, section);
  for (std::string_view line : SplitLines(text)) {
    line = Trim(line);
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '[') {
      const auto close = line.find(']');
      // A header without ']' ends the section; a repeated header resumes it.
      inSection = close != std::string_view::npos && EqualsNoCase(Trim(line.substr(1, close - 1)), section);
      continue;
    }
    const auto equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    const std::string key = ToUpperAscii(Trim(line.substr(0, equals)));
    if (key.empty() || values_.count(key)) continue;
    std::string_view value = Trim(line.substr(equals + 1));
    // The length test keeps a lone quote from counting as its own pair. Quotes go before the cut,
    // so they use up none of the 259.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
      value = value.substr(1, value.size() - 2);
    values_.emplace(key, std::string(value.substr(0, kMaxValueLength)));
  }
}

std::optional<std::string> IniSection::Find(std::string_view key) const {
  const auto it = values_.find(ToUpperAscii(key));
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string IniSection::Get(std::string_view key, std::string_view fallback) const {
  auto value = Find(key);
  return value ? *value : std::string(fallback);
}

std::string IniSection::GetNonEmpty(std::string_view key, std::string_view fallback) const {
  auto value = Find(key);
  return value && !value->empty() ? *value : std::string(fallback);
}

}  // namespace ordwell
