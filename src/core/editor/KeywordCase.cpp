/*
 * Maps stored numbers to casings and rewrites a keyword's letters one byte at a time, so its
 * length never changes.
 */
#include "core/editor/KeywordCase.h"

#include <cctype>

namespace ordwell {

KeywordCasing KeywordCasingOf(std::int32_t stored, KeywordCasing otherwise) {
  switch (stored) {
    case 0: return KeywordCasing::Upper;
    case 1: return KeywordCasing::Lower;
    case 2: return KeywordCasing::Mixed;
    default: return otherwise;
  }
}

std::string ApplyKeywordCase(std::string_view keyword, KeywordCasing casing) {
  std::string out(keyword);
  bool wordStart = true;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    switch (casing) {
      case KeywordCasing::Lower: c = static_cast<char>(std::tolower(u)); break;
      case KeywordCasing::Mixed:
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        // Only a blank starts a new word, so in mixed casing "SYNC RATE" becomes "Sync Rate" while
        // "FOR..STEP" becomes "For..step".
        wordStart = c == ' ';
        break;
      case KeywordCasing::Upper: c = static_cast<char>(std::toupper(u)); break;
    }
  }
  return out;
}

}  // namespace ordwell
