/*
 * Reduces the ordered list of keyword file names to one number by summing the bytes of a running
 * cipher.
 */
#include "core/language/KeywordChecksum.h"

#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"

namespace ordwell {

std::int32_t KeywordSetChecksum(const std::vector<std::string>& names) {
  constexpr std::uint32_t kC1 = 52845;
  constexpr std::uint32_t kC2 = 22719;
  std::uint32_t r = 55665;
  std::uint32_t sum = 0;
  for (const auto& name : names) {
    for (const char16_t unit : Utf16FromUtf8(ToUpperAscii(name))) {
      // For a first character "A", 65 ^ (55665 >> 8) is 65 ^ 217, which gives 152.
      const std::uint32_t cipher = (unit & 0xFFu) ^ (r >> 8);
      r = ((cipher + r) * kC1 + kC2) & 0xFFFFu;
      sum += cipher;
    }
  }
  return static_cast<std::int32_t>(sum);
}

}  // namespace ordwell
