/*
 * Checks what EditorLanguage answers for painting and for completion from a keyword table and a
 * scanned code model. The fixture fills both before a test runs. Later changes to the keywords or
 * settings show through, because the language object works on the fixture's own members. The
 * second test holds the store busy to separate the answers that need the code model from those
 * that do not.
 */
#include "core/editor/EditorLanguage.h"

#include <gtest/gtest.h>

#include "core/analysis/Scanner.h"
#include "core/app/EditorSettings.h"
#include "core/language/KeywordStore.h"
#include "core/support/BusyLock.h"

namespace ordwell {
namespace {

class EditorLanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    keywords.Replace(KeywordTable::FromEntries({{"PRINT", "Text", "commands\\text\\print.htm"},
                                                {"PLAY SOUND", "Sound Number", "commands\\sound\\play sound.htm"}}));
    const std::atomic<bool> abort{false};
    // The lock is handed to the scan to show that the store is held. As a local it ends with
    // SetUp, so the tests can query the store.
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock,
             AnalysisJob{"Global Speed\nType Ship\n  x AS FLOAT\nEndType\nGlobal hero AS Ship\n", "/p/main.qxa",
                         AnalysisMode::View},
             abort);
  }

  // The looks of text and what the paint asked for, classified by a classifier made now.
  std::vector<CharLook> Paint(const std::string& text, ScanState& state) const {
    DisplayScanInput in;
    in.text = text;
    in.end = text.size();
    in.classify = language.ClassifierForPaint();
    return RunDisplayScan(in, state).looks;
  }

  KeywordStore keywords;
  CodeItemStore store;
  EditorSettings settings = DefaultSettings("/qxp/");
  // This must stay the last member: it is built from the three above, and it is destroyed before
  // them.
  EditorLanguage language{keywords, store, settings};
};

TEST_F(EditorLanguageTest, APaintKeepsItsKeywordTableAndAsksForTheCaseFixOfANameWhenAllowed) {
  const std::string text = "PRINT SPEED";
  ScanState state;
  // Offset 0 is the P of PRINT and offset 6 the S of SPEED.
  EXPECT_EQ(ClassOf(Paint(text, state)[0]), TextClass::Keyword);
  EXPECT_EQ(ClassOf(Paint(text, state)[6]), TextClass::Variable);
  EXPECT_EQ(state.fixText, "");  // AllowVariableFix is off by default

  settings.AllowVariableFix = true;
  Paint(text, state);
  EXPECT_EQ(state.fixOffset, 6u);
  EXPECT_EQ(state.fixText, "Speed");

  // A keyword build that lands during a paint does not change the paint's table; the next paint
  // sees the new one.
  DisplayScanInput in;
  in.text = text;
  in.end = text.size();
  in.classify = language.ClassifierForPaint();
  keywords.Replace(KeywordTable::FromEntries({{"PLAY SOUND", "Sound Number", "commands\\sound\\play sound.htm"}}));
  EXPECT_EQ(ClassOf(RunDisplayScan(in, state).looks[0]), TextClass::Keyword);
  // The new table no longer holds PRINT, so the same text now gets the standard colour.
  EXPECT_EQ(ClassOf(Paint(text, state)[0]), TextClass::Standard);
}

TEST_F(EditorLanguageTest, CompletionSourcesGiveNothingOfTheCodeModelWhileItIsBusy) {
  // Commands come from Z to A, as the keyword table keeps them, while names come from A to Z.
  EXPECT_EQ(language.CommandsStartingWith("P"), (std::vector<std::string>{"PRINT", "PLAY SOUND"}));
  EXPECT_EQ(language.NamesStartingWith("S"), (std::vector<std::string>{"Ship", "Speed"}));
  EXPECT_EQ(language.TypeFields("HERO"), std::optional(std::vector<std::string>{"x"}));
  // An empty list means a known variable without fields. When the store is busy the answer is
  // nullopt instead, so a caller can tell the two apart.
  EXPECT_EQ(language.TypeFields("speed"), std::optional(std::vector<std::string>{}));
  {
    const test::BusyLock busy(store);
    EXPECT_EQ(language.CommandsStartingWith("PL"), (std::vector<std::string>{"PLAY SOUND"}));
    EXPECT_TRUE(language.NamesStartingWith("S").empty());
    EXPECT_EQ(language.TypeFields("hero"), std::nullopt);
  }
  EXPECT_EQ(language.TypeFields("hero"), std::optional(std::vector<std::string>{"x"}));
}

}  // namespace
}  // namespace ordwell
