/*
 * Checks how build output is listed, filtered and tied back to source lines, and how progress
 * values from successive phases become one bar position. The list tests add rows and read them
 * back through counts, visible rows and joined text. The mapping tests turn the number in a
 * message into a build line and, with a BuildLineMap and a project, into a file and line.
 */
#include <gtest/gtest.h>

#include "core/build/BuildLineMap.h"
#include "core/build/BuildProgress.h"
#include "core/build/OutputList.h"
#include "core/project/ProjectModel.h"

namespace ordwell {
namespace {

TEST(OutputList, CountsAndPositionsStayWhenAKindIsHidden) {
  OutputList list;
  list.Add("Welcome to Qubrix Professional Editor", OutputKind::Message);
  list.Add("Syntax error at line 12.", OutputKind::Error);
  list.Add("No icon is specified for the final exe", OutputKind::Warning);
  list.Add("Compiling", OutputKind::Message);
  // UTF-8 goes in here as the two bytes C3 A9; VisibleText below gives the same letter back as the
  // single byte E9.
  list.Add("Caf\xC3\xA9", OutputKind::Message);
  EXPECT_EQ(OutputToggleCaption(OutputKind::Error, list.Count(OutputKind::Error)), "1 Error");
  EXPECT_EQ(OutputToggleCaption(OutputKind::Warning, list.Count(OutputKind::Warning)), "1 Warning");
  EXPECT_EQ(OutputToggleCaption(OutputKind::Message, list.Count(OutputKind::Message)), "3 Messages");

  list.SetVisible(OutputKind::Warning, false);
  std::vector<int> positions;
  for (const OutputRow& row : list.VisibleRows()) positions.push_back(row.position);
  // Positions start at 1 and belong to the full list, so hiding the warning leaves a gap at 3
  // instead of renumbering the rows.
  EXPECT_EQ(positions, (std::vector<int>{1, 2, 4, 5}));
  EXPECT_EQ(list.VisibleRows()[1].line, "12");
  EXPECT_EQ(list.Count(OutputKind::Warning), 1);
  EXPECT_EQ(list.VisibleText(),
            "Welcome to Qubrix Professional Editor\r\nSyntax error at line 12.\r\nCompiling\r\nCaf\xE9\r\n");

  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Count(OutputKind::Message), 0);
  EXPECT_FALSE(list.IsVisible(OutputKind::Warning));  // toggles outlive a clear
}

TEST(OutputList, TheLineColumnAndTheLineADoubleClickOpens) {
  const struct {
    const char* text;
    const char* column;
    std::optional<int> buildLine;
  } cases[] = {
      {"Syntax error at line 12.", "12", 13},
      {"Syntax error at line 12", "12", 13},
      {"Error at line x.", "x", 1},  // no digits give 0, so line 1
      {"Compilation Successful", "", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(OutputLineColumn(c.text), c.column);
    EXPECT_EQ(OutputRowBuildLine(c.text), c.buildLine);
  }
}

TEST(OutputList, ARowOfAProjectBuildNamesTheFileAndLineItCameFrom) {
  ProjectModel project;
  project.directory = "/games/Pong/";
  project.AddFile({"/games/Pong/Main.qxa", 0});
  project.AddFile({"/games/Pong/gfx/Field.qxa", 0});
  BuildLineMap map;
  map.lineCounts = {60, 20};
  EXPECT_EQ(ProjectBuildLineColumn("FOR without NEXT at line 61.", map, project), "gfx/Field.qxa:2");
  EXPECT_EQ(ProjectBuildLineColumn("Syntax error at line 0.", map, project), "Main.qxa:1");
  EXPECT_EQ(ProjectBuildLineColumn("Syntax error at line 90.", map, project), "90");  // past the map
  EXPECT_EQ(ProjectBuildLineColumn("Compiling", map, project), "");

  OutputList list;  // a row keeps the column it came with, whatever the map holds later
  list.Add("FOR without NEXT at line 61.", OutputKind::Error, "gfx/Field.qxa:2");
  EXPECT_EQ(list.VisibleRows()[0].line, "gfx/Field.qxa:2");
}

TEST(BuildProgress, FourPhasesFillTheBarOnce) {
  BuildProgress progress;
  progress.Start(10);
  EXPECT_EQ(progress.total(), 40);
  std::vector<std::optional<std::int64_t>> positions;
  for (int phase = 0; phase < 4; ++phase)
    for (const int value : {0, 5, 9}) positions.push_back(progress.Advance(value));
  // A value that drops from 9 to 0 begins a new phase whose positions start 10 higher, so 5 in the
  // second phase gives 15.
  const std::vector<std::optional<std::int64_t>> expected = {0, 5, 9, 10, 15, 19, 20, 25, 29, 30, 35, 39};
  EXPECT_EQ(positions, expected);
  EXPECT_EQ(progress.Advance(12), std::nullopt);       // at or past the total: the bar stays
  EXPECT_EQ(progress.Advance(1 << 30), std::nullopt);  // garbage cannot overflow it
}

}  // namespace
}  // namespace ordwell
