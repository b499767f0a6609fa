#include "core/editor/LineIndent.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

std::string Apply(std::string text, const std::vector<IndentChange>& changes) {
  for (auto it = changes.rbegin(); it != changes.rend(); ++it) text.replace(it->lineStart, it->removed, it->inserted);
  return text;
}

TEST(LineIndent, WholeLinesChangeAndTheSelectionKeepsItsText) {
  struct Case {
    const char* text;
    std::size_t selStart, selEnd;
    bool increase;
    const char* after;
    std::size_t startAfter, endAfter;
  };
  const Case cases[] = {
      // A selection inside one line: the line is indented, the word stays selected.
      {"print x", 0, 5, true, "    print x", 0, 9},
      {"print x", 2, 5, true, "    print x", 6, 9},
      // The caret alone, mid-line: its line moves, the caret with its text.
      {"a\n    b = 1\n", 8, 8, false, "a\nb = 1\n", 4, 4},
      {"a\n  \tb", 4, 4, false, "a\nb", 2, 2},  // blanks and a tab make one level
      {"\t\tx", 3, 3, false, "\tx", 2, 2},
      // Several lines; the last one is left alone when the selection ends at its start; empty lines
      // gain nothing.
      {"a\n\nb\nc\n", 0, 5, true, "    a\n\n    b\nc\n", 0, 13},
      {"x\ny", 0, 0, true, "    x\ny", 4, 4},  // a caret at the line's start stays before its text
      {"", 0, 0, true, "    ", 4, 4},
      {"no indent", 3, 3, false, "no indent", 3, 3},
  };
  for (const Case& c : cases) {
    const auto changes = c.increase ? IndentLines(c.text, c.selStart, c.selEnd, 4, false)
                                    : OutdentLines(c.text, c.selStart, c.selEnd, 4);
    EXPECT_EQ(Apply(c.text, changes), c.after) << c.text;
    const bool selection = c.selStart != c.selEnd;
    EXPECT_EQ(PositionAfter(changes, c.selStart, selection), c.startAfter) << c.text;
    EXPECT_EQ(PositionAfter(changes, c.selEnd, selection), c.endAfter) << c.text;
  }
  EXPECT_EQ(Apply("a\nb", IndentLines("a\nb", 0, 3, 4, true)), "\ta\n\tb");
}

}  // namespace
}  // namespace ordwell
