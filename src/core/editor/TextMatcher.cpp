#include "core/editor/TextMatcher.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/text/Cp1252.h"

namespace ordwell {
namespace {

// The case folding of the code page as a table of our own, so that comparing inlines it.
std::array<char, 256> MakeFolding() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = FoldCaseCp1252(static_cast<char>(b));
  return table;
}
const std::array<char, 256> kFolding = MakeFolding();

char Fold(char c) { return kFolding[static_cast<unsigned char>(c)]; }

// The upper-case partner of each folded byte; a byte without one is its own partner.
std::array<char, 256> MakeUpperForms() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b);
  for (int b = 0; b < 256; ++b) {
    const auto folded = static_cast<unsigned char>(Fold(static_cast<char>(b)));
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
    for (char& c : needle_) c = Fold(c);
  // The two cheapest bytes at different offsets that can serve as anchors.
  int firstCost = -1;
  int secondCost = -1;
  for (std::size_t i = 0; i < needle_.size(); ++i) {
    const auto lower = static_cast<unsigned char>(needle_[i]);
    const auto upper = static_cast<unsigned char>(matchCase_ ? needle_[i] : kUpperForms[lower]);
    if (upper != lower && (upper ^ lower) != 0x20) continue;  // cases that one bit cannot join
    const Anchor anchor{i, static_cast<unsigned char>(upper ^ lower), lower};
    const int cost = Commonness(lower) + (upper != lower ? Commonness(upper) : 0);
    if (firstCost < 0 || cost < firstCost) {
      second_ = first_;
      secondCost = firstCost;
      first_ = anchor;
      firstCost = cost;
    } else if (secondCost < 0 || cost < secondCost) {
      second_ = anchor;
      secondCost = cost;
    }
  }
  anchored_ = firstCost >= 0;
  if (secondCost < 0) second_ = first_;
}

bool TextMatcher::MatchesAt(std::string_view text, std::size_t at) const {
  const char* candidate = text.data() + at;
  if (matchCase_) return std::memcmp(candidate, needle_.data(), needle_.size()) == 0;
  for (std::size_t i = 0; i < needle_.size(); ++i)
    if (Fold(candidate[i]) != needle_[i]) return false;
  return true;
}

bool TextMatcher::CandidateAt(std::string_view text, std::size_t at) const {
  return !anchored_ || (first_.Matches(text[at + first_.offset]) && second_.Matches(text[at + second_.offset]));
}

std::size_t TextMatcher::Next(std::string_view text, std::size_t from, std::size_t end) const {
  const std::size_t n = needle_.size();
  end = std::min(end, text.size());
  if (n == 0 || from > end || end - from < n) return npos;
  const std::size_t lastStart = end - n;
  std::size_t p = from;
#if defined(__GNUC__)
  // Sixteen candidate starts at a time, with the compiler's vector types; every load stays below
  // end, as the anchors lie inside the needle.
  if constexpr (std::endian::native == std::endian::little) {
    using Block = unsigned char __attribute__((vector_size(16)));
    const char* data = text.data();
    for (; anchored_ && p <= lastStart && lastStart - p >= 15; p += 16) {
      Block a;
      Block b;
      std::memcpy(&a, data + p + first_.offset, 16);
      std::memcpy(&b, data + p + second_.offset, 16);
      const auto hits = ((a | first_.mask) == first_.value) & ((b | second_.mask) == second_.value);
      std::uint64_t lanes[2];
      std::memcpy(lanes, &hits, 16);
      for (int half = 0; half < 2; ++half) {
        for (std::uint64_t bits = lanes[half]; bits != 0;) {
          const int lane = std::countr_zero(bits) / 8;
          const std::size_t at = p + static_cast<std::size_t>(half * 8 + lane);
          if (MatchesAt(text, at)) return at;
          bits &= ~(0xFFULL << (8 * lane));
        }
      }
    }
  }
#endif
  for (; p <= lastStart; ++p)
    if (CandidateAt(text, p) && MatchesAt(text, p)) return p;
  return npos;
}

std::size_t TextMatcher::Previous(std::string_view text, std::size_t begin, std::size_t end) const {
  const std::size_t n = needle_.size();
  end = std::min(end, text.size());
  if (n == 0 || begin > end || end - begin < n) return npos;
  for (std::size_t p = end - n;; --p) {
    if (CandidateAt(text, p) && MatchesAt(text, p)) return p;
    if (p == begin) return npos;
  }
}

}  // namespace ordwell
