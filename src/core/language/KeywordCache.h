#pragma once
// The keyword cache file: the keyword set checksum on line 1, then keyword, syntax and help page,
// three lines an entry, in descending keyword order. 8-bit text with CR LF line breaks.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/KeywordTable.h"

namespace ordwell {

// The whole file for entries already in descending order.
std::string KeywordCacheText(std::int32_t checksum, const std::vector<KeywordEntry>& entries);

// The leading decimal number of line 1; 0 when there is none.
std::int32_t KeywordCacheChecksum(std::string_view text);

// The table the file describes. A missing syntax or help page line reads as empty.
KeywordTable KeywordTableFromCache(std::string_view text);

}  // namespace ordwell
