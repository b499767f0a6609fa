#include "core/editor/Completion.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

std::vector<std::string> Starting(const std::vector<std::string>& all, const std::string& upperPrefix) {
  std::vector<std::string> found;
  for (const std::string& item : all) {
    std::string upper = item;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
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
    const CompletionList list = CompleteWords(c.line, commands, names, 0);
    EXPECT_EQ(list.items, c.items) << c.line;
    if (!c.items.empty()) EXPECT_EQ(list.start, c.start) << c.line;
  }
  EXPECT_EQ(CompleteWords("set te", commands, names, 2).items,
            (std::vector<std::string>{"Set Text Font", "Set Text Size"}));
}

}  // namespace
}  // namespace ordwell
