#include "core/editor/TextSearch.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// A document written with its selection: "{" and "}" around the selected text, or "|" at the caret.
struct Marked {
  std::string text;
  TextRange selection;
};

Marked Parse(std::string_view marked) {
  Marked doc;
  for (const char c : marked) {
    if (c == '{' || c == '|') doc.selection.start = doc.text.size();
    if (c == '}' || c == '|') doc.selection.end = doc.text.size();
    if (c != '{' && c != '}' && c != '|') doc.text += c;
  }
  if (marked.find_first_of("{|") == std::string_view::npos) doc.selection = {};
  return doc;
}

std::string Show(const std::string& text, TextRange selection) {
  if (selection.empty()) return text.substr(0, selection.start) + "|" + text.substr(selection.start);
  return text.substr(0, selection.start) + "{" + text.substr(selection.start, selection.end - selection.start) + "}" +
         text.substr(selection.end);
}

// Flags: 'u' search up, 'c' match case, 'w' whole word, 's' in selection.
SearchRequest Request(const std::string& find, std::string_view flags = "") {
  SearchRequest request;
  request.text = find;
  request.down = flags.find('u') == std::string_view::npos;
  request.matchCase = flags.find('c') != std::string_view::npos;
  request.wholeWord = flags.find('w') != std::string_view::npos;
  request.inSelection = flags.find('s') != std::string_view::npos;
  return request;
}

// What the editor control does with the engine's answers.
struct Editor {
  explicit Editor(std::string_view marked) {
    const Marked doc = Parse(marked);
    text = doc.text;
    selection = doc.selection;
  }
  std::string Shown() const { return Show(text, selection); }

  bool FindNext(const SearchRequest& request) {
    const auto match = search.Find(text, request, selection);
    if (match) selection = {match->position, match->position + match->length};
    return match.has_value();
  }
  bool Replace(const SearchRequest& request, const std::string& with) {
    bool replaced = false;
    if (search.ReplacesSelection(text, request, selection)) {
      const TextRange old = selection;
      text.replace(old.start, old.end - old.start, with);
      selection = {old.start, old.start + with.size()};
      search.SelectionReplaced(old, with.size(), text.size());
      replaced = true;
    }
    return FindNext(request) || replaced;
  }
  std::size_t ReplaceAll(const SearchRequest& request, const std::string& with) {
    const ReplaceAllPlan plan = search.PlanReplaceAll(text, request, with.size(), selection);
    for (auto p = plan.positions.rbegin(); p != plan.positions.rend(); ++p) text.replace(*p, request.text.size(), with);
    selection = plan.selection;
    return plan.positions.size();
  }

  std::string text;
  TextRange selection;
  DocumentSearch search;
};

TEST(TextSearch, FindNextSelectsTheMatchOrNothing) {
  struct Case {
    const char* before;
    const char* find;
    const char* flags;
    const char* after;  // nullptr: not found
  } cases[] = {
      {"a| b a b", "a", "", "a b {a} b"},
      {"a b {a} b", "a", "", "{a} b a b"},  // after the last match, the first
      {"a b a|", "a", "", "{a} b a"},       // a match at the very end is behind the caret
      {"a b {a} b", "a", "u", "{a} b a b"},
      {"{a} b a b", "a", "u", "a b {a} b"},  // up from the first match, the last
      {"ab ab|", "ab", "u", "ab {ab}"},      // up takes a match that ends at the caret
      {"|aaa", "aa", "", "{aa}a"},
      {"{aa}a", "aa", "", "{aa}a"},  // the occurrence inside the selection is not the next one
      {"|concat cat", "cat", "w", "concat {cat}"},
      {"|concatenate", "cat", "w", nullptr},
      {"|the cats", "cat", "w", nullptr},
      {"|x = cat+1", "cat", "w", "x = {cat}+1"},
      {"|my_cat cat#", "cat", "w", nullptr},  // '_' and '#' belong to words
      {"|abc", "ABC", "", "{abc}"},
      {"|abc", "ABC", "c", nullptr},
      {"|caf\xE9", "CAF\xC9", "", "{caf\xE9}"},  // Windows-1252 letters fold too
      {"|\x9F", "\xFF", "", "{\x9F}"},
      {"|5 \xD7 3", "\xF7", "", nullptr},  // the multiplication and division signs are no case pair
      {"cat {a cat b cat} cat", "cat", "s", "cat a {cat} b cat cat"},
      {"cat {a cat b cat} cat", "cat", "su", "cat a cat b {cat} cat"},
      {"cat| a cat", "cat", "s", "cat a {cat}"},  // no selection: the whole text
      {"|abc", "", "", nullptr},
      {"|", "a", "", nullptr},
      // A rejected occurrence lets the search go on from its end.
      {"|ba.a.a", "a.a", "w", nullptr},
  };
  for (const Case& c : cases) {
    Editor editor(c.before);
    const bool found = editor.FindNext(Request(c.find, c.flags));
    EXPECT_EQ(found, c.after != nullptr) << c.before << " / " << c.find;
    EXPECT_EQ(editor.Shown(), c.after ? c.after : c.before) << c.before << " / " << c.find << " / " << c.flags;
  }
}

TEST(TextSearch, RepeatedFindNextWalksEveryMatchInEitherDirection) {
  for (const char* flags : {"", "u"}) {
    Editor editor("|x a x a x");
    std::vector<std::size_t> visited;
    for (int press = 0; press < 4; ++press) {
      ASSERT_TRUE(editor.FindNext(Request("x", flags)));
      visited.push_back(editor.selection.start);
    }
    const std::vector<std::size_t> expected =
        *flags ? std::vector<std::size_t>{8, 4, 0, 8} : std::vector<std::size_t>{0, 4, 8, 0};
    EXPECT_EQ(visited, expected) << flags;
    EXPECT_EQ(editor.search.last()->text, "x");
  }
}

TEST(TextSearch, FindNextStepsThroughTheMatchesOfASelection) {
  Editor editor("cat {cat x cat} cat");
  const SearchRequest request = Request("cat", "s");
  ASSERT_TRUE(editor.FindNext(request));
  EXPECT_EQ(editor.Shown(), "cat {cat} x cat cat");
  ASSERT_TRUE(editor.FindNext(request));
  EXPECT_EQ(editor.Shown(), "cat cat x {cat} cat");
  ASSERT_TRUE(editor.FindNext(request));  // wraps inside the selection, not to the text outside
  EXPECT_EQ(editor.Shown(), "cat {cat} x cat cat");

  // Another selection starts a new search of its own text.
  editor.selection = {0, 3};
  ASSERT_TRUE(editor.FindNext(request));
  EXPECT_EQ(editor.Shown(), "{cat} cat x cat cat");
}

TEST(TextSearch, ASearchInSelectionBegunWithoutOneGoesOnThroughTheText) {
  // F3 repeats a request with "Selection" made while nothing was selected: the match it selected
  // is not the selection to search next.
  Editor editor("|a x a x a");
  const SearchRequest request = Request("a", "s");
  std::vector<std::size_t> visited;
  for (int press = 0; press < 3; ++press) {
    ASSERT_TRUE(editor.FindNext(request));
    visited.push_back(editor.selection.start);
  }
  EXPECT_EQ(visited, (std::vector<std::size_t>{0, 4, 8}));
  EXPECT_TRUE(editor.Replace(request, "bb"));
  EXPECT_TRUE(editor.Replace(request, "bb"));
  EXPECT_EQ(editor.Shown(), "bb x {a} x bb");  // replaced, and on round the end of the text
}

TEST(TextSearch, ReplaceReplacesOnlyASelectedMatch) {
  Editor editor("|a b a");
  const SearchRequest request = Request("A");
  EXPECT_TRUE(editor.Replace(request, "xy"));  // not a match yet: the next match is selected
  EXPECT_EQ(editor.Shown(), "{a} b a");
  EXPECT_TRUE(editor.Replace(request, "xy"));
  EXPECT_EQ(editor.Shown(), "xy b {a}");
  EXPECT_TRUE(editor.Replace(request, "xy"));  // the last one: nothing left to select
  EXPECT_EQ(editor.Shown(), "xy b {xy}");
  EXPECT_FALSE(editor.Replace(request, "xy"));

  Editor wholeWord("x{cat}s");  // selected, but not a whole word in the text
  EXPECT_FALSE(wholeWord.Replace(Request("cat", "w"), "dog"));
  EXPECT_EQ(wholeWord.text, "xcats");

  Editor deleting("{a}-a");
  EXPECT_TRUE(deleting.Replace(Request("a"), ""));
  EXPECT_EQ(deleting.Shown(), "-{a}");
}

TEST(TextSearch, ReplaceStepsThroughASelection) {
  Editor editor("cat {cat x cat} cat");
  const SearchRequest request = Request("cat", "s");
  EXPECT_TRUE(editor.Replace(request, "lion"));
  EXPECT_EQ(editor.Shown(), "cat {cat} x cat cat");
  EXPECT_TRUE(editor.Replace(request, "lion"));
  EXPECT_EQ(editor.Shown(), "cat lion x {cat} cat");
  EXPECT_TRUE(editor.Replace(request, "lion"));
  EXPECT_EQ(editor.text, "cat lion x lion cat");
  EXPECT_FALSE(editor.Replace(request, "lion"));
  EXPECT_EQ(editor.text, "cat lion x lion cat");
}

TEST(TextSearch, ReplaceAllReplacesEachOriginalOccurrenceOnce) {
  struct Case {
    const char* before;
    const char* find;
    const char* with;
    const char* flags;
    std::size_t count;
    const char* after;
  } cases[] = {
      {"|a a a", "a", "b", "", 3, "|b b b"},
      {"|a a", "a", "aa", "", 2, "|aa aa"},
      {"a |a a", "a", "aa", "", 3, "aa |aa aa"},  // from the middle, round the end
      {"a |a a", "a", "aa", "u", 3, "aa |aa aa"},
      {"|abb ab", "ab", "a", "", 2, "|ab a"},  // the "ab" a replacement makes is not searched
      {"|aaaa", "aa", "b", "", 2, "|bb"},
      {"a|aa", "aa", "b", "", 1, "a|b"},  // taken from the caret on; the one before overlaps it
      {"|cat concat cat", "cat", "dog", "w", 2, "|dog concat dog"},
      {"|a-a-a", "a", "", "", 3, "|--"},
      {"a {a a} a", "a", "bb", "s", 2, "a {bb bb} a"},
      {"a {a a} a", "a", "", "su", 2, "a { } a"},
      {"{x a} a", "A", "ab", "", 2, "{x ab} ab"},  // the selection keeps covering the same text
      {"{a}bc", "ab", "XYZ", "", 1, "{XYZ}c"},     // an end inside a match goes to the end of its replacement
      {"{a}b", "ab", "", "", 1, "|"},
      {"|abc", "x", "y", "", 0, "|abc"},
      {"|abc", "", "y", "", 0, "|abc"},
  };
  for (const Case& c : cases) {
    Editor editor(c.before);
    EXPECT_EQ(editor.ReplaceAll(Request(c.find, c.flags), c.with), c.count) << c.before << " / " << c.find;
    EXPECT_EQ(editor.Shown(), c.after) << c.before << " / " << c.find << " / " << c.flags;
  }
}

TEST(TextSearch, ReplaceAllInASelectionBeingSteppedThroughCoversAllOfIt) {
  Editor editor("cat {cat x cat} cat");
  const SearchRequest request = Request("cat", "s");
  ASSERT_TRUE(editor.FindNext(request));
  EXPECT_EQ(editor.ReplaceAll(request, "dog"), 2u);
  EXPECT_EQ(editor.Shown(), "cat {dog x dog} cat");
}

}  // namespace
}  // namespace ordwell
