/*
 * Checks what pressing Enter adds after a line that opens a block. PlanEnter works on the line and
 * caret alone and yields the finished line, the closing line and whether the caret is at the end.
 * CompleteEnter then takes that plan with the lines below and decides whether anything is
 * inserted, so the plan must come first.
 */
#include "core/editor/EnterHandling.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(EnterHandling, ClosersByFirstCharactersOfTheFinishedLine) {
  struct Case {
    const char* line;
    const char* closer;
  } cases[] = {
      {"IF A = 1", "ENDIF"},  {"IF A = 1 THEN PRINT 1", ""},       {"IFFY = 2", "ENDIF"}, {"FOR I = 1 TO 10", "NEXT"},
      {"FORMAT = 1", "NEXT"}, {"FUNCTION DRAW(X)", "ENDFUNCTION"}, {"DO", "LOOP"},        {"DO SOMETHING", ""},
      {"REPEAT", "UNTIL"},    {"WHILE X < 3", "ENDWHILE"},         {"TYPE SHIP", ""},     {"REMSTART", ""},
  };
  // IF and FOR match by their first letters alone, so IFFY and FORMAT get closers too. DO must be
  // the whole line, and an IF with a statement after THEN needs no closer.
  for (const auto& c : cases) EXPECT_EQ(BlockCloser(c.line), c.closer) << c.line;
}

TEST(EnterHandling, ClosingLineKeepsTheOpenersIndentAndCase) {
  EnterSettings spaces;  // tab width 4, replace tabs, upper case
  struct Case {
    const char* line;
    EnterSettings settings;
    const char* closing;
  } cases[] = {
      {"for i = 1 to 10", spaces, "NEXT"},
      {"    for i = 1 to 10", spaces, "    NEXT"},
      {"      for i = 1 to 10", spaces, "    NEXT"},  // a partial group ends the count
      {"    for i = 1 to 10", {4, true, KeywordCasing::Mixed}, "    Next"},
      {"\twhile x", {4, false, KeywordCasing::Mixed}, "\tendwhile"},  // only spaces start a word in mixed case
      {" \twhile x", {4, false, KeywordCasing::Upper}, "ENDWHILE"},
  };
  // With a tab width of 4, six blanks hold one whole group, so the closer is indented by four. In
  // " \twhile x" the lone blank already ends the count, which leaves no indent.
  for (const auto& c : cases) {
    const std::string line = c.line;
    const EnterPlan plan = PlanEnter(line, line.size(), c.settings);
    ASSERT_TRUE(plan.closingLine) << line;
    EXPECT_EQ(*plan.closingLine, c.closing) << line;
    EXPECT_TRUE(plan.caretAtLineEnd);
  }
  EXPECT_EQ(PlanEnter("  if a = 1  ", 12, spaces).finishedLine, "if a = 1");
}

TEST(EnterHandling, InsertsOnlyAtLineEndAndWhenTheBlockIsOpen) {
  EnterSettings s;
  const std::string opener = "for i = 1 to 10";
  EnterPlan middle = PlanEnter(opener, 3, s);
  EXPECT_FALSE(middle.caretAtLineEnd);
  // With the caret inside the line there is no edit, even though the line opens a block.
  EXPECT_FALSE(CompleteEnter(middle, {}, s));

  const EnterPlan plan = PlanEnter(opener, opener.size(), s);
  const auto edit = CompleteEnter(plan, {"print i", ""}, s);
  ASSERT_TRUE(edit);
  // The closing text brings its own line break, and the indent for the new line is kept apart from
  // it.
  EXPECT_EQ(edit->closingText, "\nNEXT");
  EXPECT_EQ(edit->indentText, "    ");

  // Ten following lines are looked at. A closer on the tenth stops the insertion, whatever its
  // blanks and case, but one on the eleventh is out of reach and a second NEXT is added.
  std::vector<std::string_view> tenLater(9, "x = 1");
  tenLater.push_back("   next i ");
  EXPECT_TRUE(CompleteEnter(plan, tenLater, s));  // "next i" is not the closing line
  tenLater.back() = "\t  Next ";
  EXPECT_FALSE(CompleteEnter(plan, tenLater, s));
  std::vector<std::string_view> elevenLater(10, "x = 1");
  elevenLater.push_back("NEXT");
  EXPECT_TRUE(CompleteEnter(plan, elevenLater, s));

  // The fourth value turns the closing line off and the fifth keeps the indent, so an edit still
  // comes back with only a tab in it.
  EnterSettings tabs{4, false, KeywordCasing::Upper, false, true};
  const auto indentOnly = CompleteEnter(PlanEnter("\twhile x", 8, tabs), {}, tabs);
  ASSERT_TRUE(indentOnly);
  EXPECT_EQ(indentOnly->closingText, "");
  EXPECT_EQ(indentOnly->indentText, "\t");
}

TEST(EnterHandling, CaretColumnCountsTabsToTheirStops) {
  // With tabs kept, the caret's display column is compared with the line's length in characters.
  EnterSettings tabs{4, false, KeywordCasing::Upper};
  const std::string line = "\tdo";                       // 3 characters
  EXPECT_TRUE(PlanEnter(line, 1, tabs).caretAtLineEnd);  // column 4 after the tab
  // The default settings replace tabs, and there the same caret does not count as being at the
  // end.
  EXPECT_FALSE(PlanEnter(line, 1, EnterSettings{}).caretAtLineEnd);
}

}  // namespace
}  // namespace ordwell
