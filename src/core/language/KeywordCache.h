#pragma once
// The keyword cache file: the keyword set checksum on line 1, then keyword, syntax and help page,
// three lines an entry, in descending keyword order. 8-bit text with CR LF line breaks. Line 1 also
// gives the number of entries after the checksum and a blank, so a cache cut short is recognised;
// readers that take only the leading number of line 1 see the checksum alone.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/KeywordTable.h"

namespace ordwell {

// The whole file for entries already in descending order.
std::string KeywordCacheText(std::int32_t checksum, const std::vector<KeywordEntry>& entries);

// Whether text is a whole cache: the lines after the first come in threes, the last one ends with a
// line feed, and there are as many entries as line 1 says (when it says, as caches written before
// the count was added do not).
bool KeywordCacheIsWhole(std::string_view text);

// The leading decimal number of line 1; 0 when there is none.
std::int32_t KeywordCacheChecksum(std::string_view text);

// The table the file describes. A missing syntax or help page line reads as empty.
KeywordTable KeywordTableFromCache(std::string_view text);

}  // namespace ordwell
