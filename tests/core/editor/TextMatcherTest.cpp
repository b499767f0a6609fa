/*
 * Compares TextMatcher with two plain loops that are slow but easy to verify, on random texts,
 * needles and ranges. Each round runs one needle with and without case, forwards and backwards
 * over the same range, and both sides must name the same offset or npos. A second test pins down
 * the empty and cut-off ranges by hand.
 */
#include "core/editor/TextMatcher.h"

#include <gtest/gtest.h>

#include <random>

#include "core/text/Cp1252.h"

namespace ordwell {
namespace {

// The caller guarantees that at + needle.size() lies within text; nothing is checked here.
bool SameAt(std::string_view text, std::size_t at, std::string_view needle, bool matchCase) {
  for (std::size_t i = 0; i < needle.size(); ++i) {
    const char a = text[at + i];
    const char b = needle[i];
    if (matchCase ? a != b : FoldCaseCp1252(a) != FoldCaseCp1252(b)) return false;
  }
  return true;
}

// A match has to fit completely before end, which is exclusive.
std::size_t NaiveNext(std::string_view text, std::string_view needle, bool matchCase, std::size_t from,
                      std::size_t end) {
  for (std::size_t p = from; !needle.empty() && p + needle.size() <= end; ++p)
    if (SameAt(text, p, needle, matchCase)) return p;
  return TextMatcher::npos;
}

std::size_t NaivePrevious(std::string_view text, std::string_view needle, bool matchCase, std::size_t begin,
                          std::size_t end) {
  // p starts one past the last possible start because the condition lowers it before the body
  // runs. With end 5 and a needle of 2, p begins at 4 and the first offset tried is 3. If the
  // needle is longer than end, p is 0 and the loop ends at once.
  for (std::size_t p = end >= needle.size() ? end - needle.size() + 1 : 0; !needle.empty() && p-- > begin;)
    if (SameAt(text, p, needle, matchCase)) return p;
  return TextMatcher::npos;
}

// Texts of a few letters in both cases (among them pairs of the code page that differ in more than
// one bit), blanks and line breaks, searched for pieces of themselves at every kind of offset.
TEST(TextMatcher, FindsWhatAByteByByteSearchFinds) {
  const std::string alphabet = "aAbB yY\n\x8A\x9A\x9F\xFF\xC9\xE9#";
  // The fixed seed repeats the same rounds on every run, so a reported round number can be
  // reproduced.
  std::mt19937 random(7);
  const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int round = 0; round < 400; ++round) {
    std::string text;
    const std::size_t length = pick(90);
    for (std::size_t i = 0; i < length; ++i) text += alphabet[pick(alphabet.size())];
    std::string needle;
    const std::size_t needleLength = 1 + pick(4);
    for (std::size_t i = 0; i < needleLength; ++i) needle += alphabet[pick(alphabet.size())];
    // Even rounds cut the needle out of the text so that real matches occur. The size check also
    // keeps the argument of pick above zero, as it is a divisor.
    if (text.size() > needleLength && round % 2 == 0)
      needle = text.substr(pick(text.size() - needleLength), needleLength);
    for (const bool matchCase : {false, true}) {
      const TextMatcher matcher(needle, matchCase);
      // The + 1 lets from reach the end of the text, and lets the range be empty or run to the
      // very end.
      const std::size_t from = pick(text.size() + 1);
      const std::size_t end = from + pick(text.size() - from + 1);
      EXPECT_EQ(matcher.Next(text, from, end), NaiveNext(text, needle, matchCase, from, end))
          << round << " '" << needle << "' in '" << text << "' " << from << ".." << end;
      EXPECT_EQ(matcher.Previous(text, from, end), NaivePrevious(text, needle, matchCase, from, end))
          << round << " '" << needle << "' in '" << text << "' " << from << ".." << end;
    }
  }
}

TEST(TextMatcher, EmptyNeedleAndRangesFindNothing) {
  const TextMatcher empty("", false);
  EXPECT_EQ(empty.Next("abc", 0, 3), TextMatcher::npos);
  const TextMatcher matcher("bc", false);
  // The only match covers offsets 1 and 2: this range starts too late for it, the next one ends
  // too early.
  EXPECT_EQ(matcher.Next("abc", 2, 3), TextMatcher::npos);
  EXPECT_EQ(matcher.Next("abc", 0, 2), TextMatcher::npos);
  EXPECT_EQ(matcher.Next("abc", 0, 99), 1u);  // an end past the text is the text's end
  EXPECT_EQ(matcher.Previous("abc", 3, 3), TextMatcher::npos);
}

}  // namespace
}  // namespace ordwell
