#include "core/editor/DisplayScan.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// A classifier that knows two commands and one variable, enough to show how spans colour.
int FakeClassify(std::string_view text, std::size_t b, char, char, int, ScanState& st) {
  const auto matches = [&](std::string_view name) {
    if (text.size() - b < name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i)
      if (std::toupper(static_cast<unsigned char>(text[b + i])) != name[i]) return false;
    return b + name.size() == text.size() || !std::isalnum(static_cast<unsigned char>(text[b + name.size()]));
  };
  for (std::string_view keyword : {"SET DISPLAY MODE", "PRINT"}) {
    if (!matches(keyword)) continue;
    st.spanEnd = static_cast<long long>(b + keyword.size() - 1);
    if (b <= st.caret && st.caret <= b + keyword.size()) {
      st.help.StatusHelpText = std::string(keyword) + " help";
      st.help.CurrentHelpPage = "commands/" + std::string(keyword) + ".htm";
    }
    return 1;
  }
  if (matches("SPEED")) {
    st.spanEnd = static_cast<long long>(b + 4);
    return 4;
  }
  return 0;
}

// One letter per character: . standard, k keyword, v variable, s symbol, c comment, q string,
// w text on a marker; upper case (# for standard text) for a red background.
std::string Looks(const std::string& text, std::size_t first = 0, std::size_t caret = 0,
                  std::function<bool(int)> marked = {}, ScanState* out = nullptr) {
  ScanState local;
  ScanState& st = out ? *out : local;
  st.caret = caret;
  DisplayScanInput in;
  in.text = text;
  in.first = first;
  in.end = text.size();
  in.hasColourMarker = std::move(marked);
  in.classify = FakeClassify;
  const auto result = RunDisplayScan(in, st);
  std::string letters;
  for (const CharLook look : result.looks) {
    char l = ".kftvnscqw"[static_cast<int>(ClassOf(look))];
    if (look & kRedBackground) l = l == '.' ? '#' : static_cast<char>(std::toupper(l));
    letters += l;
  }
  return letters;
}

TEST(DisplayScan, ColourClassesOfTheEdgeCases) {
  struct Case {
    const char* text;
    const char* looks;
  } cases[] = {
      {"a$ = \"x//y\" // note", "...s.qqqqqq.ccccccc"},
      {"x = 1 `remark", "..s.s.ccccccc"},
      {"a / b", "..s.."},
      {"remarks = 1", "........s.s"},
      {"x = 3.14", "..s.s.ss"},
      {"a = (b))\n(c)", "..s.s.sS.s.s"},
      {"x = {1} @", "..s.#s#.#"},
      {"PRINT \"hi\" speed+1", "kkkkk.qqqq.vvvvvss"},
      {"SET DISPLAY MODE 640", "kkkkkkkkkkkkkkkk.sss"},
      {"rem \"quoted\" text\nx", "cccccccccccccccccc."},
  };
  for (const auto& c : cases) EXPECT_EQ(Looks(c.text), c.looks) << c.text;
}

TEST(DisplayScan, CommentBlocksAndTheirLookAhead) {
  const std::string block = "REMSTART\na = 1\nb = 2\nREMEND c\nd";
  EXPECT_EQ(Looks(block), std::string(30, 'c') + ".");
  // Scrolled so the first visible line lies inside the block: the look-ahead finds REMEND first.
  const std::size_t second = block.find("a =");
  EXPECT_EQ(Looks(block, second), std::string(block.size() - second - 1, 'c') + ".");
  // A REMSTART before the first REMEND means the window does not start inside a block.
  const std::string two = "x\nREMSTART\ny\nREMEND\n";
  EXPECT_EQ(Looks(two, 0).substr(0, 2), "..");
  // An odd number of quotes before REMEND on its line keeps the block open.
  EXPECT_EQ(Looks("REMSTART\n\" REMEND\nz"), std::string(19, 'c'));
}

TEST(DisplayScan, MarkedLinesKeepOnlySpanCommentAndStringColours) {
  // Line 0 carries a marker: symbols are not coloured and brackets are not checked, but comments
  // still start there.
  EXPECT_EQ(Looks("PRINT a+1) \"s\" ` c\nb+1", 0, 0, [](int line) { return line == 0; }), "kkkkkwwwswwqqqwcccc.ss");
}

TEST(DisplayScan, CaretResultsAndTheWordBeingTyped) {
  ScanState st;
  Looks("PRINT x\nmake", 0, 2, {}, &st);
  EXPECT_EQ(st.help.StatusHelpText, "PRINT help");
  EXPECT_EQ(st.help.CurrentHelpPage, "commands/PRINT.htm");

  // Every paint starts from the reset values; the word before the caret is tracked.
  const std::string text = "PRINT x\nmake";
  Looks(text, 0, text.size(), {}, &st);
  EXPECT_EQ(st.help.StatusHelpText, "");
  EXPECT_EQ(st.help.CurrentHelpPage, "main.htm");
  EXPECT_EQ(st.help.CompletionWord, "make");
  EXPECT_EQ(st.completionWordStart, text.find("make"));

  // While a completion list is open, the word is kept.
  st.completionActive = true;
  Looks("x", 0, 1, {}, &st);
  EXPECT_EQ(st.help.CompletionWord, "make");
}

}  // namespace
}  // namespace ordwell
