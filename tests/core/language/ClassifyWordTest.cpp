/*
 * Tests how a word of the source gets its class, its help and its case correction. The fixture
 * scans a small program into a CodeItemStore and builds a three-entry KeywordTable; Classify then
 * describes one word in a WordAt and passes both tables to ClassifyWord. The class comes back as
 * the result, while help texts, page and place of definition are written to the shared
 * CommandHelp. Tests set caret, hover and the switches in word before the call, and these stay set
 * until changed.
 */
#include "core/language/ClassifyWord.h"

#include <gtest/gtest.h>

#include "core/analysis/Scanner.h"
#include "core/language/KeywordTable.h"
#include "core/support/BusyLock.h"
#include "core/support/TestSupport.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

constexpr const char* kProgram =
    "Global Speed\n"                          // 1
    "#constant MAX_SHIPS 8\n"                 // 2
    "Type Ship\n"                             // 3
    "  x AS FLOAT\n"                          // 4
    "EndType\n"                               // 5
    "Function Draw(x)\n"                      // 6
    "EndFunction\n"                           // 7
    "start:\n"                                // 8
    "Function Move()\n"                       // 9
    "  Local step\n"                          // 10
    "  print step\n"                          // 11
    "EndFunction\n"                           // 12
    "Global x\n"                              // 13
    "Global averyveryverylongvariablename\n"  // 14
    "Global cls2\n";                          // 15

// GoogleTest builds a new fixture for each TEST_F, so items scanned by one test do not reach the
// next.
class ClassifyWordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<KeywordEntry> entries = {{"PRINT", "Text", "commands\\text\\print.htm"},
                                         {"PLAY SOUND", "Sound Number", "commands\\sound\\play sound.htm"},
                                         {"CLS", "", "commands\\display\\cls.htm"}};
    keywords = KeywordTable::FromEntries(std::move(entries));
    // The lock lasts until SetUp returns. It must be gone before a test classifies names, because
    // names are not found while the store is busy.
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, AnalysisJob{kProgram, "/p/main.qxa", AnalysisMode::View}, abort);
  }

  // Classifies the word at begin of text as the editor's display scan would.
  Classification Classify(std::string_view text, std::size_t begin = 0, int line = 0) {
    // Only the first two characters of the word are passed on, in upper case, so it does no harm
    // that ")" is missing from this list and stays attached to the word.
    std::size_t wordEnd = begin;
    while (wordEnd < text.size() && std::string_view(" \n.(+:").find(text[wordEnd]) == std::string_view::npos)
      ++wordEnd;
    const std::string upper = ToUpperAscii(text.substr(begin, wordEnd - begin));
    word.text = text;
    word.begin = begin;
    // A zero stands in for a character the word does not have, as for the second one of "x".
    word.first = upper.empty() ? 0 : upper[0];
    word.second = upper.size() > 1 ? upper[1] : 0;
    word.line = line;
    // This is the end of the whole text, not of the word; ClassifyWord has to find the word's end
    // itself.
    word.end = text.size();
    return ClassifyWord(keywords, store, word, help);
  }

  KeywordTable keywords;
  CodeItemStore store;
  // No test sets this flag, so no scan is asked to stop early.
  std::atomic<bool> abort{false};
  WordAt word;
  CommandHelp help;
};

TEST_F(ClassifyWordTest, ClassesInOrderWithTheirFollowers) {
  struct Case {
    const char* text;
    int line;  // 0-based
    WordClass expected;
    // Index of the last character that belongs to the name, counted from the start of the text:
    // "play sound" has ten characters, which gives 9.
    std::size_t lastOffset;
  } cases[] = {
      {"print speed", 0, WordClass::Keyword, 4},
      {"play sound 3", 0, WordClass::Keyword, 9},
      {"speed+1", 0, WordClass::Variable, 4},
      {"speed)", 0, WordClass::Variable, 4},
      {"speedy", 0, WordClass::None, 0},
      {"speed:", 0, WordClass::None, 0},  // ":" does not follow variables
      {"draw(5)", 0, WordClass::Function, 3},
      {"draw.x", 0, WordClass::None, 0},
      {"ship.x", 0, WordClass::Type, 3},
      {"start:", 0, WordClass::Label, 4},
      {"start\n", 0, WordClass::None, 0},  // a label is a label only at its definition
      {"start", 0, WordClass::Label, 4},   // or where the text ends
      {"max_ships)", 0, WordClass::Constant, 8},
      {"x = 1", 0, WordClass::None, 0},                              // one character: never classified
      {"averyveryverylongvariablename = 1", 0, WordClass::None, 0},  // longer than the match width
      {"cls2 = 1", 0, WordClass::Variable, 3},
      {"step\n", 9, WordClass::Variable, 3},   // line 10: inside Move
      {"step\n", 11, WordClass::Variable, 3},  // line 12: EndFunction
      {"step\n", 12, WordClass::None, 0},      // line 13: out of scope
      {"step\n", 7, WordClass::None, 0},       // line 8: before the function
  };
  for (const auto& c : cases) {
    const Classification result = Classify(c.text, 0, c.line);
    EXPECT_EQ(result.wordClass, c.expected) << c.text << " on line " << c.line;
    // For a word without a class the offset carries no meaning, so the 0 in those rows is only a
    // filler.
    if (result.wordClass != WordClass::None) {
      EXPECT_EQ(result.lastOffset, c.lastOffset) << c.text;
    }
  }
}

// Caret and mouse are judged separately: the caret fills the status text, the page and the
// definition, the mouse fills the tooltip. One scan calls ClassifyWord word after word with the
// same help object, which the first two calls imitate.
TEST_F(ClassifyWordTest, HelpOfTheWordAtTheCaretAndUnderTheMouse) {
  word.caret = 6;  // on "speed"
  word.hover = 2;  // on "print"
  Classify("print speed", 0);
  EXPECT_EQ(help.StatusHelpText, "");  // the caret is not on PRINT
  EXPECT_EQ(help.TooltipText, "PRINT Text");
  EXPECT_EQ(help.CurrentHelpPage, "main.htm");

  // The second word starts at offset 6, where the caret stands, so this call supplies what the
  // first one left open.
  Classify("print speed", 6);
  EXPECT_EQ(help.StatusHelpText, "Global Speed");
  EXPECT_EQ(help.CurrentHelpPage, "commands\\core\\dim.htm");
  EXPECT_EQ(help.DefinitionLine, 1);
  EXPECT_EQ(help.DefinitionFile, "/p/main.qxa");

  word.caret = 5;  // right after the keyword still counts
  word.hover = 5;  // the blank after it does not
  // Without this reset the tooltip of the first call would still be there and the last check would
  // fail.
  help = {};
  Classify("print speed", 0);
  EXPECT_EQ(help.StatusHelpText, "PRINT Text");
  EXPECT_EQ(help.CurrentHelpPage, "commands\\text\\print.htm");
  EXPECT_EQ(help.TooltipText, "");

  struct Case {
    const char* text;
    const char* status;
    const char* tooltip;
    const char* page;
    // Line of the declaration in kProgram, counted from 1.
    int line;
  } cases[] = {
      {"draw(1)", "Draw(x)", "Draw(x)", "main.htm", 6},
      {"ship.x", "TYPE Ship", "Ship", "main.htm", 3},
      {"start:", "LABEL start", "LABEL start", "commands\\core\\goto.htm", 8},
      {"max_ships ", "#constant MAX_SHIPS 8", "#constant MAX_SHIPS 8", "commands\\core\\#constant.htm", 2},
  };
  for (const auto& c : cases) {
    help = {};
    // Offset 1 lies inside every name of the table, so caret and mouse both hit it.
    word.caret = 1;
    word.hover = 1;
    Classify(c.text);
    EXPECT_EQ(help.StatusHelpText, c.status) << c.text;
    EXPECT_EQ(help.TooltipText, c.tooltip) << c.text;
    EXPECT_EQ(help.CurrentHelpPage, c.page) << c.text;
    EXPECT_EQ(help.DefinitionLine, c.line) << c.text;
  }
}

TEST_F(ClassifyWordTest, CompletionWordIsEmptiedAtANameUnlessCompletionIsActive) {
  // Offset 5 is right behind "speed", where the caret stands after typing the word.
  word.caret = 5;
  help.CompletionWord = "speed";
  Classify("speed ");
  EXPECT_EQ(help.CompletionWord, "");
  help.CompletionWord = "speed";
  word.completionActive = true;
  Classify("speed ");
  EXPECT_EQ(help.CompletionWord, "speed");
}

TEST_F(ClassifyWordTest, CaseFixReplacesTheNameByItsDeclaration) {
  word.allowVariableFix = true;
  Classification result = Classify("x = speed+1", 4);
  // ASSERT instead of EXPECT, since the following lines read through caseFix and must not run when
  // it is empty.
  ASSERT_TRUE(result.caseFix);
  // The offset counts from the start of the text, not of the word: "speed" begins at 4 in "x =
  // speed+1".
  EXPECT_EQ(result.caseFix->offset, 4u);
  EXPECT_EQ(result.caseFix->length, 5u);
  EXPECT_EQ(result.caseFix->text, "Speed");
  EXPECT_FALSE(Classify("Speed+1").caseFix);  // already as declared
  EXPECT_FALSE(Classify("DRAW(1)").caseFix);  // functions are not fixed
  // Constants are corrected too, here to MAX_SHIPS.
  ASSERT_TRUE(Classify("Max_Ships ").caseFix);
  word.allowVariableFix = false;
  EXPECT_FALSE(Classify("speed+1").caseFix);
}

// The second scan adds to the items of SetUp, so Speed is now a variable in two files and a
// function in one. The inner block releases the lock before the words are classified.
TEST_F(ClassifyWordTest, FirstItemInListOrderWinsAndVariablesComeFirst) {
  {
    const auto lock = store.LockWithoutLimit();
    ScanCode(
        store, lock,
        AnalysisJob{"Function Speed()\nEndFunction\nGlobal Speed AS Ship\n", "/p/other.qxa", AnalysisMode::Project},
        abort);
  }
  word.caret = 0;
  // The bracket makes this look like a call, yet the variable wins over the function of the same
  // name.
  EXPECT_EQ(Classify("speed(1)").wordClass, WordClass::Variable);
  EXPECT_EQ(help.DefinitionFile, "/p/main.qxa");  // declared there first
}

// Shows that keywords do not depend on the store: they are still found while its lock is held
// elsewhere, whereas a name gets no class instead of a wrong one.
TEST(ClassifyWordThreads, BusyLockLeavesNamesUnclassifiedButFindsKeywords) {
  const KeywordTable keywords = KeywordTable::FromEntries({{"PRINT", "Text", "print.htm"}});
  CodeItemStore store;
  std::atomic<bool> abort{false};
  {
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, AnalysisJob{"Global speed\n", "f.qxa", AnalysisMode::View}, abort);
  }
  WordAt word;
  CommandHelp help;
  // The caller passes the first two letters in upper case, as the fixture's Classify does; the
  // other fields of word keep their defaults.
  const auto classify = [&](std::string_view text, char first, char second) {
    word.text = text;
    word.first = first;
    word.second = second;
    word.end = text.size();
    return ClassifyWord(keywords, store, word, help).wordClass;
  };
  // Proves that the name is found while the store is free, so the None below can only come from
  // the lock.
  EXPECT_EQ(classify("speed ", 'S', 'P'), WordClass::Variable);

  // Keeps the store busy until the end of the test.
  const test::BusyLock busy(store);
  EXPECT_EQ(classify("speed ", 'S', 'P'), WordClass::None);
  EXPECT_EQ(classify("print ", 'P', 'R'), WordClass::Keyword);
}

// The first path takes its upper and lower case from the folders on disk. No main.htm exists
// there, so the second comes back with "Help" although the folder is called "help".
TEST(HelpPages, PathsFromTheDialectsNamesAreFoundWhateverTheirCase) {
  test::ScratchFolder folder;
  folder.Write("sdk/help/Commands/Core/dim.htm", "<html></html>");
  EXPECT_EQ(HelpPagePath(folder.path() + "sdk/", kVariableHelpPage), folder.path() + "sdk/help/Commands/Core/dim.htm");
  EXPECT_EQ(HelpPagePath(folder.path() + "sdk/", "main.htm"), folder.path() + "sdk/Help/main.htm");
}

}  // namespace
}  // namespace ordwell
