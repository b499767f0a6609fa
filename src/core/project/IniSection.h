#pragma once
// The keys of one section of a classic INI file, read the way Windows' profile functions read them:
// keys without regard to case, blanks around keys and values dropped, one pair of enclosing quotes
// removed, values cut to 259 characters, and the first occurrence of a key counts.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ordwell {

class IniSection {
 public:
  // Reads the keys of section (case-insensitive). Lines before the first section header belong to
  // initialSection, which lets a file without headers be read as one section.
  IniSection(std::string_view text, std::string_view section, std::string_view initialSection = {});

  std::optional<std::string> Find(std::string_view key) const;  // raw 8-bit value
  std::string Get(std::string_view key, std::string_view fallback = {}) const;
  // An empty or missing value gives the fallback.
  std::string GetNonEmpty(std::string_view key, std::string_view fallback) const;

 private:
  std::unordered_map<std::string, std::string> values_;  // upper-case key -> value
};

}  // namespace ordwell
