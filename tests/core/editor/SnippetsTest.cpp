/*
 * Checks the snippet list and the requests built from it: a name is looked up, then
 * MakeSnippetRequest turns the entry into text for one of two modes. Insert gives a single block,
 * while Surround gives an opening and a closing to put around the selection.
 */
#include "core/editor/Snippets.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// The views borrow their characters from the snippets that SnippetList points to, so no name is
// copied.
std::vector<std::string_view> Names(SnippetMode mode) {
  std::vector<std::string_view> names;
  for (const Snippet* snippet : SnippetList(mode)) names.push_back(snippet->name);
  return names;
}

TEST(Snippets, ListsSortWithoutRegardToCaseAndStandardInitOnlyInserts) {
  EXPECT_EQ(Names(SnippetMode::Insert), (std::vector<std::string_view>{"do", "for", "for..step", "function", "if",
                                                                       "repeat", "Standard Init", "while"}));
  EXPECT_EQ(Names(SnippetMode::Surround),
            (std::vector<std::string_view>{"do", "for", "for..step", "function", "if", "repeat", "while"}));
}

TEST(Snippets, InsertPutsAnEmptyLineBetweenOpeningAndClosing) {
  const SnippetRequest forLoop = MakeSnippetRequest(*FindSnippet("for"), SnippetMode::Insert);
  EXPECT_EQ(forLoop.text, "For variable = value To value\n\nNext variable");
  EXPECT_FALSE(forLoop.closing);

  const SnippetRequest init = MakeSnippetRequest(*FindSnippet("Standard Init"), SnippetMode::Insert);
  EXPECT_EQ(init.text,
            "rem Standard Setup Code\nsync on : sync rate 0 : color backdrop rgb(0,0,128) : hide mouse\n"
            "set text font \"arial\" : set text size 12 : set text transparent\n\n");
}

TEST(Snippets, SurroundWrapsTheSelectionInLinesOfItsOwn) {
  const SnippetRequest whileLoop = MakeSnippetRequest(*FindSnippet("while"), SnippetMode::Surround);
  // A missing closing shows up as "?" in the comparison. The expected line breaks around "print x"
  // have to come from the snippet, since the test adds none.
  EXPECT_EQ(whileLoop.text + "print x" + whileLoop.closing.value_or("?"), "While\nprint x\nEndWhile");
  EXPECT_EQ(FindSnippet("nothing"), nullptr);
}

}  // namespace
}  // namespace ordwell
