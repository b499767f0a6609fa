#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace ordwell {

// Casing of keywords the editor writes (completion items, block closers, inserted colours and
// key-state calls). The numbers are those the setting IntellisenseCase stores.
enum class KeywordCasing : std::int32_t {
  Upper = 0,  // as the keyword table holds them
  Lower = 1,
  Mixed = 2,  // upper after each space and at the start, the rest lower
};

// The casing a stored IntellisenseCase value asks for; a value outside 0-2 gives otherwise.
KeywordCasing KeywordCasingOf(std::int32_t stored, KeywordCasing otherwise = KeywordCasing::Upper);

std::string ApplyKeywordCase(std::string_view keyword, KeywordCasing casing);

}  // namespace ordwell
