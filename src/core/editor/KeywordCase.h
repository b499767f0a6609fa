#pragma once
#include <string>
#include <string_view>

namespace ordwell {

// Casing of keywords the editor writes (completion items, block closers, inserted colours):
// 0 upper case, 1 lower case, 2 mixed case (upper after each space and at the start, the rest lower).
// Any other value is taken as upper case.
std::string ApplyKeywordCase(std::string_view keyword, int intellisenseCase);

}  // namespace ordwell
