#include "core/analysis/StatementMarks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ordwell {
namespace {

// Texts made mostly of the characters that are marked, and of those next to which they are (or
// are not) marked: "//" against "/", "m " against "m" and "mx".
std::string RandomText(std::mt19937& random, std::size_t size) {
  static constexpr char kAlphabet[] = "\n\r\"/`:@{}()mM \tx=_";
  std::uniform_int_distribution<std::size_t> pick(0, sizeof kAlphabet - 2);
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text += kAlphabet[pick(random)];
  return text;
}

TEST(StatementMarks, EveryWayMarksAsTheByteByByteOne) {
  std::mt19937 random(18);
  std::size_t compared = 0;
  for (const VectorMethod method : {VectorMethod::Sse2, VectorMethod::Avx2, VectorMethod::Avx512}) {
    if (!CanUseVectors(method)) continue;
    for (int round = 0; round < 200; ++round) {
      const std::string text = RandomText(random, round % 300);
      // Windows starting anywhere, reaching past the end of the text too.
      for (std::size_t at = 0; at <= text.size(); at += 1 + round % 7) {
        std::vector<MarkBlock> wide(6), bytewise(6);
        MarkBlocksWith(method, text, at, wide.data(), wide.size());
        MarkBlocksWith(VectorMethod::Bytewise, text, at, bytewise.data(), bytewise.size());
        ASSERT_EQ(wide, bytewise) << "method " << static_cast<int>(method) << ", at " << at << " of " << text.size();
        ++compared;
      }
    }
  }
  if (compared == 0) GTEST_SKIP() << "this processor has no vector instructions to compare";
}

TEST(StatementMarks, MarksWhatTheScanLooksAt) {
  MarkBlock block;
  MarkBlocksWith(VectorMethod::Bytewise, "a/b//c rem x\r\n\"q\":(y) @", 0, &block, 1);
  const auto bit = [](std::initializer_list<int> at) {
    std::uint64_t bits = 0;
    for (const int k : at) bits |= std::uint64_t{1} << k;
    return bits;
  };
  EXPECT_EQ(block.others, bit({4, 9, 22}));  // the second "/" of "//", "m " and "@"; not "a/b"
  EXPECT_EQ(block.lineEnds, bit({12, 13}));
  EXPECT_EQ(block.quotes, bit({14, 16}));
  EXPECT_EQ(block.colons, bit({17}));
  EXPECT_EQ(block.opens, bit({18}));
  EXPECT_EQ(block.closes, bit({20}));
  EXPECT_EQ(block.blanks, bit({6, 10, 21}));
  EXPECT_EQ(block.stops, block.others | block.lineEnds | block.quotes | block.colons);
}

}  // namespace
}  // namespace ordwell
