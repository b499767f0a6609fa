#include "core/editor/KeywordCase.h"

#include <cctype>

namespace ordwell {

std::string ApplyKeywordCase(std::string_view keyword, int intellisenseCase) {
  std::string out(keyword);
  bool wordStart = true;
  for (char& c : out) {
    const auto u = static_cast<unsigned char>(c);
    switch (intellisenseCase) {
      case 1: c = static_cast<char>(std::tolower(u)); break;
      case 2:
        c = static_cast<char>(wordStart ? std::toupper(u) : std::tolower(u));
        wordStart = c == ' ';
        break;
      default: c = static_cast<char>(std::toupper(u)); break;
    }
  }
  return out;
}

}  // namespace ordwell
