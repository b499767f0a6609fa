#include "core/analysis/OutlineParser.h"

#include <gtest/gtest.h>

#include "core/app/EditorSettings.h"

namespace ordwell {
namespace {

TEST(OutlineParser, KeywordTest) {
  std::size_t end = 99;
  EXPECT_TRUE(OutlineParser::IsKeywordAt("Function x\n", 0, "FUNCTION", end));
  EXPECT_EQ(end, 7u);
  EXPECT_FALSE(OutlineParser::IsKeywordAt("  Function x\n", 2, "FUNCTION", end));
  EXPECT_EQ(end, 2u);
  EXPECT_TRUE(OutlineParser::IsKeywordAt("\tFunction x\n", 1, "FUNCTION", end));
  EXPECT_FALSE(OutlineParser::IsKeywordAt("FUNCTIONS", 0, "FUNCTION", end));
  EXPECT_TRUE(OutlineParser::IsKeywordAt("a\nnext", 2, "NEXT", end));  // at the end of the text
  EXPECT_FALSE(OutlineParser::IsKeywordAt("NEX", 0, "NEXT", end));
}

TEST(OutlineParser, FindsNestedRegionsOfTheEnabledTypes) {
  EditorSettings settings = DefaultSettings("/");
  settings.CollapseForLoops = true;
  OutlineParser parser;
  for (auto& type : EnabledBlockTypes(settings)) parser.AddBlockType(type);
  const std::string text =
      "FUNCTION a()\n"
      "\tFOR i = 1 TO 2\n"
      "\t\tFOR j = 1 TO 2\n"
      "\t\tNEXT\n"
      "    FOR k = 1 TO 2\n"  // space-indented: opens nothing
      "\tNEXT\n"
      "endfunction\n"
      "WHILE x\n"  // while loops are not enabled
      "ENDWHILE\n"
      "FOR open = 1 TO 2\n";  // never closed
  const auto regions = parser.FindRegions(text);
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0].caption, "Function...");
  EXPECT_EQ(regions[0].start, 0u);
  EXPECT_EQ(regions[0].end, text.find("endfunction") + 10);
  EXPECT_EQ(regions[1].start, text.find("FOR i"));
  EXPECT_EQ(regions[1].end, text.find("\tNEXT\nend") + 4);
  EXPECT_EQ(regions[2].start, text.find("FOR j"));
}

}  // namespace
}  // namespace ordwell
