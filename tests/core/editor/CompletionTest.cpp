/*
 * Tests completion of typed words, the commands offered after a blank, and the casing of keywords.
 * Small word lists stand behind the PrefixLookup functions, which take an upper-case prefix and
 * answer in list order. The code under test has to find where the typed words start, join the two
 * sources, sort them and recase the commands, while declared names keep their own spelling.
 */
#include "core/editor/Completion.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// Compares an upper-cased copy but returns the item as it is spelled, so "PRI" finds both PRINT
// and printed. The prefix must already be in upper case, and the order of the list is kept.
std::vector<std::string> Starting(const std::vector<std::string>& all, const std::string& upperPrefix) {
  std::vector<std::string> found;
  for (const std::string& item : all) {
    std::string upper = item;
    // The cast to unsigned char is needed because toupper is undefined for negative values other
    // than EOF.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // With position 0 as the limit, rfind can only match at the start, which makes this a prefix
    // test.
    if (upper.rfind(upperPrefix, 0) == 0) found.push_back(item);
  }
  return found;
}

TEST(Completion, TheWordsBeingTypedCompleteToCommandsAndNamesFromAToZ) {
  // In the keyword table's own order, which runs from Z to A.
  const std::vector<std::string> keywords = {"SET TEXT SIZE", "SET TEXT FONT", "SET CAMERA VIEW",
                                             "SET",           "PRINT",         "POSITION OBJECT"};
  const std::vector<std::string> declared = {"printed", "Player", "score"};
  const PrefixLookup commands = [&](const std::string& prefix) { return Starting(keywords, prefix); };
  const PrefixLookup names = [&](const std::string& prefix) { return Starting(declared, prefix); };
  struct Case {
    const char* line;
    std::size_t start;
    std::vector<std::string> items;
  };
  // The start is the offset where the typed words begin: in "x = 1 : pri" the p stands at 8. "set
  // " keeps its blank in the prefix, so plain SET drops out.
  const Case cases[] = {
      {"x = 1 : pri", 8, {"PRINT", "printed"}},
      {"p", 0, {"Player", "POSITION OBJECT", "PRINT", "printed"}},
      {"  SET TE", 2, {"SET TEXT FONT", "SET TEXT SIZE"}},  // a command of several words
      {"set ", 0, {"SET CAMERA VIEW", "SET TEXT FONT", "SET TEXT SIZE"}},
      {"a = sc", 4, {"score"}},  // a name alone
      {"a = (", 5, {}},
      {"zzz", 3, {}},
  };
  for (const Case& c : cases) {
    const CompletionList list = CompleteWords(c.line, commands, names, KeywordCasing::Upper);
    EXPECT_EQ(list.items, c.items) << c.line;
    // An empty list has no start worth comparing.
    if (!c.items.empty()) EXPECT_EQ(list.start, c.start) << c.line;
  }
  EXPECT_EQ(CompleteWords("set te", commands, names, KeywordCasing::Mixed).items,
            (std::vector<std::string>{"Set Text Font", "Set Text Size"}));
}

TEST(Completion, ABlankAfterAWordOffersOnlyTheCommandsOfSeveralWordsThatContinueIt) {
  const std::vector<std::string> keywords = {"MAKE OBJECT SPHERE", "MAKE OBJECT CUBE", "MAKE", "MAKER", "PRINT"};
  const PrefixLookup commands = [&](const std::string& prefix) { return Starting(keywords, prefix); };
  struct Case {
    std::string word;
    KeywordCasing casing;
    std::vector<std::string> items;
  };
  // The blank after the word is part of the search, so "make" offers neither MAKE itself nor
  // MAKER.
  const Case cases[] = {
      {"make", KeywordCasing::Upper, {"MAKE OBJECT CUBE", "MAKE OBJECT SPHERE"}},
      {"Make Object", KeywordCasing::Mixed, {"Make Object Cube", "Make Object Sphere"}},
      {"MAKE", KeywordCasing::Lower, {"make object cube", "make object sphere"}},
      {"print", KeywordCasing::Upper, {}},
      {" ", KeywordCasing::Upper, {}},
      {"", KeywordCasing::Upper, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandsContinuing(c.word, commands, c.casing), c.items) << c.word;
  EXPECT_TRUE(CommandsContinuing("make", PrefixLookup(), KeywordCasing::Upper).empty());
}

TEST(Completion, KeywordCasingFollowsTheStoredNumber) {
  struct Case {
    std::int32_t stored;
    const char* upperByDefault;
    const char* mixedOtherwise;
  };
  // The values 0, 1 and 2 fix the casing, while 7 and -1 fall back to the second argument, or to
  // upper case without one. In mixed case a tab does not begin a word, so the c of camera stays
  // small.
  const Case cases[] = {{0, "SET\tCAMERA VIEW", "SET\tCAMERA VIEW"},
                        {1, "set\tcamera view", "set\tcamera view"},
                        {2, "Set\tcamera View", "Set\tcamera View"},
                        {7, "SET\tCAMERA VIEW", "Set\tcamera View"},
                        {-1, "SET\tCAMERA VIEW", "Set\tcamera View"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ApplyKeywordCase("set\tCAMERA view", KeywordCasingOf(c.stored)), c.upperByDefault) << c.stored;
    EXPECT_EQ(ApplyKeywordCase("set\tCAMERA view", KeywordCasingOf(c.stored, KeywordCasing::Mixed)), c.mixedOtherwise)
        << c.stored;
  }
}

}  // namespace
}  // namespace ordwell
