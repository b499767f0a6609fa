#include "core/language/KeywordTable.h"

#include <gtest/gtest.h>

#include "core/text/TextLines.h"

namespace ordwell {
namespace {

KeywordTable SampleTable() {
  std::vector<KeywordEntry> entries;
  for (const char* keyword : {"PLAY", "PLAY SOUND", "PRINT", "STR$", "STR", "SYNC", "SYNC RATE", "SET DISPLAY MODE",
                              "SAVE", "S", "X ROTATE", "XOR", "#CONSTANT", "_INIT", "CLS", "AS", "TO", "THEN"})
    entries.push_back({keyword, std::string("syntax of ") + keyword, "page.htm"});
  return KeywordTable::FromEntries(std::move(entries));
}

// The word's first two characters as the editor passes them.
std::optional<KeywordMatch> Match(const KeywordTable& table, std::string_view text, std::size_t start = 0,
                                  std::size_t end = std::string_view::npos) {
  const std::string upper = ToUpperAscii(text);
  std::size_t wordEnd = start;
  while (wordEnd < upper.size() && upper[wordEnd] != ' ' && upper[wordEnd] != '(' && upper[wordEnd] != '\n') ++wordEnd;
  const char second = wordEnd - start > 1 ? upper[start + 1] : 0;
  return table.MatchKeyword(text, start, std::min(end, text.size()), upper[start], second);
}

TEST(KeywordTable, MatchesTheLongestKeywordThatEndsAtAFollower) {
  const KeywordTable table = SampleTable();
  struct Case {
    const char* text;
    const char* keyword;  // nullptr: no match
  } cases[] = {
      {"play sound 1", "PLAY SOUND"},
      {"play 1", "PLAY"},
      {"Play Sound(1)", "PLAY SOUND"},
      {"play soundtrack", "PLAY"},  // "SOUNDTRACK" is no follower of PLAY SOUND, the blank after PLAY is
      {"str$(a)", "STR$"},
      {"str(a)", "STR"},
      {"str#", nullptr},
      {"stra = 1", nullptr},
      {"str", "STR"},  // reaches the end of the region
      {"cls:print", "CLS"},
      {"print\n", "PRINT"},
      {"print\tx", nullptr},  // a tab is no follower
      {"printer", nullptr},
      {"sync rate 60", "SYNC RATE"},
      {"sync on", "SYNC"},
      {"set display mode 640, 480", "SET DISPLAY MODE"},
      {"save", "SAVE"},
      {"s 1", nullptr},  // a keyword of one character never matches
      {"x rotate 5", "X ROTATE"},
      {"xor 1", "XOR"},
      {"#constant MAX 5", "#CONSTANT"},
      {"_init()", "_INIT"},
      {"p", nullptr},  // one character
  };
  for (const auto& c : cases) {
    const auto match = Match(table, c.text);
    if (!c.keyword) {
      EXPECT_FALSE(match) << c.text << " matched " << match->entry->keyword;
      continue;
    }
    ASSERT_TRUE(match) << c.text;
    EXPECT_EQ(match->entry->keyword, c.keyword) << c.text;
    EXPECT_EQ(match->lastOffset, std::string_view(c.keyword).size() - 1) << c.text;
  }
}

TEST(KeywordTable, RegionEndAndStartPosition) {
  const KeywordTable table = SampleTable();
  // The region ends inside a longer word: what lies beyond it is not looked at.
  auto match = Match(table, "printer", 0, 5);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entry->keyword, "PRINT");
  match = Match(table, "x = str$(y)", 4);
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entry->keyword, "STR$");
  EXPECT_EQ(match->lastOffset, 7u);
}

TEST(KeywordTable, BucketsAreInDescendingOrderWithSplitIndices) {
  const KeywordTable table = SampleTable();
  std::vector<std::string> s;
  for (const auto& entry : table.KeywordBucket('S')) s.push_back(entry.keyword);
  EXPECT_EQ(s, (std::vector<std::string>{"SYNC RATE", "SYNC", "STR$", "STR", "SET DISPLAY MODE", "SAVE", "S"}));
  // S splits at E: SYNC and STR have second letters above E, SET, SAVE and S (second 0) not.
  EXPECT_EQ(table.SplitIndex('S'), 4u);
  // X splits at the blank: XOR before, X ROTATE after.
  EXPECT_EQ(table.SplitIndex('X'), 1u);
  // A bucket without entries at or below its split letter splits at its end.
  EXPECT_EQ(table.SplitIndex('P'), table.KeywordBucket('P').size());
  std::vector<std::string> other;
  for (const auto& entry : table.KeywordBucket('#')) other.push_back(entry.keyword);
  EXPECT_EQ(other, (std::vector<std::string>{"_INIT", "#CONSTANT"}));
  EXPECT_EQ(table.MatchWidth(), std::string_view("SET DISPLAY MODE").size() + 1);
}

TEST(KeywordTable, GatheringStopsAtTheMatchWidth) {
  const KeywordTable table = SampleTable();
  // The gathered text is the run of word characters and blanks plus the character that ends it.
  EXPECT_EQ(table.GatheredLength("speed + 1", 0, 9), 7u);
  EXPECT_EQ(table.GatheredLength("a", 0, 1), 1u);
  EXPECT_EQ(table.GatheredLength("averyveryverylongvariablename", 0, 29), table.MatchWidth());
  // Without keywords nothing limits it.
  EXPECT_EQ(KeywordTable().GatheredLength("averyveryverylongvariablename = 1", 0, 33), 31u);
}

TEST(KeywordTable, EntriesLoadedOutOfOrderAreStillFound) {
  KeywordTable table;
  table.Reserve();
  for (const char* keyword : {"print", "PLAY", "PLAY SOUND", "play"}) table.Append({keyword, "", "main.htm"});
  table.FinishLoading();
  const auto match = Match(table, "play sound 2");
  ASSERT_TRUE(match);
  EXPECT_EQ(match->entry->keyword, "PLAY SOUND");
  EXPECT_EQ(table.KeywordBucket('P').front().keyword, "PRINT");
}

}  // namespace
}  // namespace ordwell
