/*
 * Checks the outline parser at three levels: recognising a keyword, finding the regions of a whole
 * text, and keeping fold levels right while lines are edited. For the last, EditedText plays the
 * editor: it applies each edit to its own lines and levels, passes the edit to Update, and copies
 * back only the span reported as changed. A fresh parse of the same lines then serves as the
 * reference, so a span reported too small shows up as a difference.
 */
#include "core/analysis/OutlineParser.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app/EditorSettings.h"

namespace ordwell {
namespace {

TEST(OutlineParser, KeywordTest) {
  std::size_t end = 99;
  // On success end is the index of the keyword's last letter: FUNCTION has eight letters, so 7
  // from position 0. On refusal it is the position asked about, as the 2 below shows.
  EXPECT_TRUE(OutlineParser::IsKeywordAt("Function x\n", 0, "FUNCTION", end));
  EXPECT_EQ(end, 7u);
  // Spaces before the keyword rule it out, while the tab two checks further down does not.
  EXPECT_FALSE(OutlineParser::IsKeywordAt("  Function x\n", 2, "FUNCTION", end));
  EXPECT_EQ(end, 2u);
  EXPECT_TRUE(OutlineParser::IsKeywordAt("\tFunction x\n", 1, "FUNCTION", end));
  // A keyword must be a whole word; the S makes this another one.
  EXPECT_FALSE(OutlineParser::IsKeywordAt("FUNCTIONS", 0, "FUNCTION", end));
  EXPECT_TRUE(OutlineParser::IsKeywordAt("a\nnext", 2, "NEXT", end));  // at the end of the text
  // The text ends before the keyword does, so the comparison must stop there.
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
  // The first NEXT closes the j loop and the second the i loop, since the k loop never opened.
  // That leaves three regions, ordered by their start, with the outer before the inner. The loop
  // left open at the end gives none.
  const auto regions = parser.FindRegions(text);
  ASSERT_EQ(regions.size(), 3u);
  EXPECT_EQ(regions[0].caption, "Function...");
  EXPECT_EQ(regions[0].start, 0u);
  // Ends are inclusive: "endfunction" has 11 letters, so its last one is at + 10.
  EXPECT_EQ(regions[0].end, text.find("endfunction") + 10);
  EXPECT_EQ(regions[1].start, text.find("FOR i"));
  EXPECT_EQ(regions[1].end, text.find("\tNEXT\nend") + 4);
  EXPECT_EQ(regions[2].start, text.find("FOR j"));
}

// The lines of text (split at line feeds; a text of n line feeds has n + 1 lines).
std::vector<std::string> LinesOf(const std::string& text) {
  // Starts with one line, so an empty text is one empty line, not none.
  std::vector<std::string> lines(1);
  for (const char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

// Undoes LinesOf: line feeds stand between lines and none follows the last.
std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
  return text;
}

// A text with the editor's copy of its fold levels, which moves its lines with each edit as the
// edit component does and takes only the levels that the parser reports as changed.
class EditedText {
 public:
  explicit EditedText(const std::string& text) : lines_(LinesOf(text)) {
    for (auto& type : EnabledBlockTypes(AllTypes())) parser_.AddBlockType(type);
    // The first parse must report every line as changed; for kProgram, with 10 line feeds, that is
    // {0, 11}.
    EXPECT_EQ(parser_.Parse(text), (LineSpan{0, static_cast<int>(lines_.size())}));
    shown_ = parser_.levels();
  }

  // Replaces removed lines from first on with the lines of replacement.
  LineSpan Edit(int first, int removed, const std::string& replacement) {
    // An empty replacement still puts in one empty line, so no edit can leave the text without
    // lines.
    const std::vector<std::string> fresh = LinesOf(replacement);
    lines_.erase(lines_.begin() + first, lines_.begin() + first + removed);
    lines_.insert(lines_.begin() + first, fresh.begin(), fresh.end());
    shown_.erase(shown_.begin() + first, shown_.begin() + first + removed);
    // New lines start with a level no text here reaches. If the parser fails to report one of
    // them, the 99 stays and ExpectCurrent finds it.
    shown_.insert(shown_.begin() + first, fresh.size(), FoldLevel{99, 99});
    const LineSpan changed = parser_.Update(first, removed, static_cast<int>(fresh.size()), replacement);
    // Taking all levels instead would hide a change that the parser forgot to report.
    for (int line = changed.first; line < changed.end; ++line) shown_[line] = parser_.levels()[line];
    return changed;
  }

  // The levels shown equal those of the whole text read afresh.
  void ExpectCurrent(const std::string& what) const {
    OutlineParser fresh;
    for (auto& type : EnabledBlockTypes(AllTypes())) fresh.AddBlockType(type);
    fresh.Parse(Joined(lines_));
    EXPECT_EQ(shown_, fresh.levels()) << what << "\n" << Joined(lines_);
  }

  int lines() const { return static_cast<int>(lines_.size()); }
  const std::vector<FoldLevel>& shown() const { return shown_; }

 private:
  // Both the edited and the fresh parser use these settings; with different block types their
  // levels could not be compared.
  static EditorSettings AllTypes() {
    EditorSettings settings = DefaultSettings("/");
    settings.CollapseFunctions = settings.CollapseForLoops = settings.CollapseCommentBlocks = true;
    settings.CollapseWhileLoops = settings.CollapseRepeatLoops = settings.CollapseTypeDeclarations = true;
    return settings;
  }

  std::vector<std::string> lines_;
  OutlineParser parser_;
  std::vector<FoldLevel> shown_;
};

// The numbers are the line indexes that the tests below use. The last line has no line feed, which
// makes 11 lines.
const char* const kProgram =
    "FUNCTION a()\n"         // 0
    "\tFOR i = 1 TO 2\n"     // 1
    "\t\tx = i\n"            // 2
    "\tNEXT\n"               // 3
    "ENDFUNCTION\n"          // 4
    "REMSTART\n"             // 5
    "text\n"                 // 6
    "REMEND\n"               // 7
    "FUNCTION b()\n"         // 8
    "\tWHILE x\tENDWHILE\n"  // 9: opens and closes on one line
    "ENDFUNCTION";           // 10

TEST(OutlineParser, LevelsOfLines) {
  EditedText text(kProgram);
  const auto& levels = text.shown();
  const std::vector<FoldLevel> expected = {{0, 0},  {1, 1},  {2, -1}, {2, -1}, {1, -1}, {0, 2},
                                           {1, -1}, {1, -1}, {0, 0},  {1, -1}, {1, -1}};
  EXPECT_EQ(levels, expected);
}

TEST(OutlineParser, AnEditChangesTheLevelsOfWhatItOpensOrClosesOnly) {
  struct Case {
    const char* what;
    int first, removed;
    const char* replacement;
    LineSpan changed;
  } cases[] = {
      {"typing inside a line", 2, 1, "\t\tx = i + 1", {2, 3}},  // lines put in are always told
      {"a new line without keywords", 2, 1, "\t\tx = i\n\t\ty = x", {2, 4}},
      {"closing the loop earlier", 2, 1, "\tNEXT", {2, 4}},
      {"removing an end keyword", 4, 1, "", {0, 5}},  // the last ENDFUNCTION still closes b()
      {"a function opened at the top", 0, 1, "FUNCTION z()\nFUNCTION a()", {0, 2}},  // later lines only move
      {"a remark block unclosed", 7, 1, "REMEN", {5, 8}},
      {"lines joined", 1, 3, "\tFOR i = 1 TO 2 : x = i : NEXT", {1, 2}},
  };
  for (const Case& c : cases) {
    // Each case edits the unchanged program, so the line numbers above hold for all of them.
    EditedText text(kProgram);
    EXPECT_EQ(text.Edit(c.first, c.removed, c.replacement), c.changed) << c.what;
    text.ExpectCurrent(c.what);
  }
}

TEST(OutlineParser, LevelsStayRightThroughAnySeriesOfEdits) {
  const char* const pieces[] = {
      "FUNCTION f()", "ENDFUNCTION", "\tFOR i = 1 TO 3", "\tNEXT",  "REMSTART", "REMEND", "WHILE x\tENDWHILE",
      "REPEAT",       "UNTIL x",     "TYPE t",           "ENDTYPE", "x = 1",    "",       "\tx"};
  std::string start;
  for (int i = 0; i < 200; ++i) start += std::string(pieces[(i * 7) % 14]) + "\n";
  EditedText text(start);
  unsigned state = 2024;
  // A generator with a fixed seed: each run makes the same edits, so the number of a failing edit
  // can be found again. The lowest 8 bits are dropped because they repeat after few steps. below
  // must not be 0, which holds since the text keeps at least one line.
  const auto next = [&](unsigned below) {
    state = state * 1103515245u + 12345u;
    return (state >> 8) % below;
  };
  for (int edit = 0; edit < 300; ++edit) {
    const int first = static_cast<int>(next(static_cast<unsigned>(text.lines())));
    // From 0 to 4 lines, but no more than are left: at the last line, 0 or 1.
    const int removed = static_cast<int>(next(std::min(4u, static_cast<unsigned>(text.lines() - first)) + 1));
    std::string replacement;
    // Up to three pieces with a line feed and one without: one to four lines.
    for (unsigned k = next(4); k > 0; --k) replacement += std::string(pieces[next(14)]) + "\n";
    replacement += pieces[next(14)];
    text.Edit(first, removed, replacement);
    text.ExpectCurrent("edit " + std::to_string(edit));
    // A wrong level would stay and fail the later edits too, burying the first cause.
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace
}  // namespace ordwell
