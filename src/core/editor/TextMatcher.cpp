#include "core/editor/TextMatcher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/text/Cp1252.h"

namespace ordwell {
namespace {

// The upper-case partner of each folded byte; a byte without one is its own partner.
std::array<char, 256> MakeUpperForms() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b);
  for (int b = 0; b < 256; ++b) {
    const auto folded = static_cast<unsigned char>(FoldCaseCp1252(static_cast<char>(b)));
    if (folded != b) table[folded] = static_cast<char>(b);
  }
  return table;
}

// How often a byte turns up in the dialect's source text, roughly: blanks and common letters
// most, punctuation less, digits and rare letters seldom, bytes above ASCII hardly ever.
int Commonness(unsigned char b) {
  static constexpr std::string_view kLettersByFrequency = "etaoinsrhldcumfpgwybvkxjqz";
  if (b == ' ') return 400;
  if (b == '\t') return 150;
  if (b >= 'a' && b <= 'z') return 220 - 6 * static_cast<int>(kLettersByFrequency.find(static_cast<char>(b)));
  if (b >= 'A' && b <= 'Z') return Commonness(static_cast<unsigned char>(b + 0x20)) / 2;
  if (b >= '0' && b <= '9') return b <= '1' ? 60 : 40;
  if (std::string_view("()=,.\":").find(static_cast<char>(b)) != std::string_view::npos) return 80;
  if (b < 0x80 && b >= 0x20) return 20;
  return 5;
}

}  // namespace

TextMatcher::TextMatcher(std::string_view needle, bool matchCase) : needle_(needle), matchCase_(matchCase) {
  static const std::array<char, 256> kUpperForms = MakeUpperForms();
  if (!matchCase_)
    for (char& c : needle_) c = FoldCaseCp1252(c);
  int best = -1;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    const char lower = needle_[i];
    const char upper = matchCase_ ? lower : kUpperForms[static_cast<unsigned char>(lower)];
    int cost = Commonness(static_cast<unsigned char>(lower));
    if (upper != lower) cost += Commonness(static_cast<unsigned char>(upper));
    if (best < 0 || cost < best) {
      best = cost;
      anchor_ = i;
      anchorLower_ = lower;
      anchorUpper_ = upper;
    }
  }
}

bool TextMatcher::MatchesAt(std::string_view text, std::size_t at) const {
  const char* candidate = text.data() + at;
  if (matchCase_) return std::memcmp(candidate, needle_.data(), needle_.size()) == 0;
  for (std::size_t i = 0; i < needle_.size(); ++i)
    if (FoldCaseCp1252(candidate[i]) != needle_[i]) return false;
  return true;
}

std::size_t TextMatcher::Next(std::string_view text, std::size_t from, std::size_t end) const {
  const std::size_t n = needle_.size();
  end = std::min(end, text.size());
  if (n == 0 || from > end || end - from < n) return npos;
  const char* data = text.data();
  // Anchor bytes of candidates lie in [from + anchor_, last].
  const std::size_t last = end - n + anchor_;
  const auto find = [&](char byte, std::size_t at) -> std::size_t {
    if (at > last) return npos;
    const void* hit = std::memchr(data + at, byte, last - at + 1);
    return hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - data) : npos;
  };
  std::size_t lower = find(anchorLower_, from + anchor_);
  std::size_t upper = anchorUpper_ == anchorLower_ ? npos : find(anchorUpper_, from + anchor_);
  while (lower != npos || upper != npos) {
    const std::size_t at = std::min(lower, upper);
    if (MatchesAt(text, at - anchor_)) return at - anchor_;
    if (at == lower) lower = find(anchorLower_, at + 1);
    if (at == upper) upper = find(anchorUpper_, at + 1);
  }
  return npos;
}

std::size_t TextMatcher::Previous(std::string_view text, std::size_t begin, std::size_t end) const {
  const std::size_t n = needle_.size();
  end = std::min(end, text.size());
  if (n == 0 || begin > end || end - begin < n) return npos;
  for (std::size_t p = end - n;; --p) {
    const char anchor = text[p + anchor_];
    if ((anchor == anchorLower_ || anchor == anchorUpper_) && MatchesAt(text, p)) return p;
    if (p == begin) return npos;
  }
}

}  // namespace ordwell
