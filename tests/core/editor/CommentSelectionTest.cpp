/*
 * Checks that a selection given as two offsets is turned into commented or uncommented whole
 * lines. The functions return an optional edit, and Apply splices it into the text or leaves the
 * text alone when there is none, so the cases compare whole results.
 */
#include "core/editor/CommentSelection.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

std::string Apply(const std::string& text, const std::optional<BlockEdit>& edit) {
  if (!edit) return text;
  return text.substr(0, edit->start) + edit->text + text.substr(edit->end);
}

TEST(CommentSelection, CommentsWholeLinesOfTheSelection) {
  const std::string text = "a = 1\n// b = 2\nc = 3\nd = 4\n";
  // From the middle of the first line to the very start of the fourth line.
  const auto edit = CommentLines(text, 2, text.find("d ="));
  // The second line already has its mark and gets no second one.
  EXPECT_EQ(Apply(text, edit), "// a = 1\n// b = 2\n// c = 3\nd = 4\n");
  EXPECT_EQ(edit->start, 0u);
  EXPECT_FALSE(CommentLines(text, 4, 4));
}

TEST(CommentSelection, UncommentRemovesMarksWithOrWithoutTheBlank) {
  struct Case {
    const char* before;
    const char* after;
  } cases[] = {
      {"// a\n// b\n//c\n", "a\nb\nc\n"}, {"///x", "/x"},       {"// a\n\n// c", "a\n\nc"},
      {"// a\n//\n// c", "a\n\nc"},       {"x // y", "x // y"},
  };
  for (const auto& c : cases) {
    const std::string text = c.before;
    EXPECT_EQ(Apply(text, UncommentLines(text, 0, text.size())), c.after) << c.before;
  }
}

TEST(CommentSelection, SelectionStartingAtALineEndBeginsOnTheNextLine) {
  const std::string text = "a\nb\n";
  // Offset 1 is the line feed after a, so nothing of the first line is selected.
  EXPECT_EQ(Apply(text, CommentLines(text, 1, 3)), "a\n// b\n");
}

}  // namespace
}  // namespace ordwell
