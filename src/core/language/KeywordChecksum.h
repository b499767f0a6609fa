#pragma once
// The checksum at the head of the keyword cache: it changes when a keyword file is added, removed or
// renamed, which makes the next start rebuild the cache. Contents do not count.
#include <cstdint>
#include <string>
#include <vector>

namespace ordwell {

// The upper-cased names, in order, run as one sequence through the encryption of the Type 1 font
// format (eexec: r = 55665, c1 = 52845, c2 = 22719, the low byte of each 16-bit character); the
// checksum is the sum of the output bytes. No names give 0.
std::int32_t KeywordSetChecksum(const std::vector<std::string>& names);

}  // namespace ordwell
