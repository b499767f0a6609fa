// The keyword cache as read at start-up: any bytes give a table whose buckets are in descending
// order with split indices inside them, and lookups in it stay within the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/language/KeywordCache.h"
#include "core/text/TextLines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ordwell::KeywordCacheChecksum(text);
  const ordwell::KeywordTable table = ordwell::KeywordTableFromCache(text);
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const auto bucket = table.KeywordBucket(letter);
    if (table.SplitIndex(letter) > bucket.size()) std::abort();
    for (std::size_t i = 1; i < bucket.size(); ++i)
      if (ordwell::KeywordBefore(bucket[i], bucket[i - 1])) std::abort();
  }
  for (std::size_t start = 0; start < text.size(); start += 7) {
    const std::string upper = ordwell::ToUpperAscii(text.substr(start, 2));
    const auto match = table.MatchKeyword(text, start, text.size(), upper[0], upper.size() > 1 ? upper[1] : '\0');
    if (match && match->lastOffset >= text.size()) std::abort();
  }
  return 0;
}
