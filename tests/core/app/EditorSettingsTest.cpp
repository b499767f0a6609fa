/*
 * Drives the settings file in both directions: text is loaded into a record, and records are
 * turned into text, saved and loaded again. Loading starts from defaults built for an installation
 * folder, so a missing file or an unknown key leaves those values in place, while a malformed
 * value becomes something definite instead of an error. Saving is given a scripted prompter, which
 * shows whether a warning was raised. Tests that touch the disk work in a scratch folder of their
 * own.
 */
#include "core/app/EditorSettings.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/support/TestSupport.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

using test::ScratchFolder;
using test::ScriptedPrompter;

// Each call rewrites the same file in the folder and loads it into a fresh record, so nothing
// carries over from one case to the next.
EditorSettings LoadText(const ScratchFolder& folder, const std::string& text) {
  EditorSettings s;
  LoadSettings(s, folder.Write(kSettingsFileName, text), "/opt/qxp/");
  return s;
}

TEST(EditorSettings, MissingFileGivesEveryDefault) {
  ScratchFolder folder;
  EditorSettings s;
  LoadSettings(s, folder.path() + kSettingsFileName, "/opt/qxp/");
  EditorSettings expected = DefaultSettings("/opt/qxp/");
  // DefaultSettings is given just the installation folder, so the file's path is taken over before
  // the records are compared.
  expected.filePath = s.filePath;
  EXPECT_EQ(s, expected);
  EXPECT_EQ(s.OnStartup, 1);
  EXPECT_EQ(s.QXPLocation, "/opt/qxp/");
  EXPECT_TRUE(s.AllowToolTips);
  EXPECT_FALSE(s.AllowAutoIntellisense);
  EXPECT_EQ(s.EditorFontFace, "Courier New");
  EXPECT_EQ(s.MouseScroll, -1);
  EXPECT_EQ(s.ColourSymbol, MakeColour(150, 58, 70));
  EXPECT_EQ(s.QXPropertyTitle, "Qubrix Pro Project");
  EXPECT_EQ(s.BackupRemoveInterval, -1);
  EXPECT_TRUE(s.SafeArrays);
}

TEST(EditorSettings, MalformedValuesNeverFail) {
  ScratchFolder folder;
  // Just the exact text TRUE turns a flag on; "true", "1" and a trailing blank turn it off.
  // Numbers are read up to the first character that does not fit, so "-3x" gives -3 and "abc"
  // gives 0. Colour parts wrap at 256, which makes 300 into 44; empty parts are skipped and absent
  // ones count as 0. Text values keep their blanks and further equals signs.
  struct Case {
    const char* line;
    std::function<bool(const EditorSettings&)> holds;
  } cases[] = {
      {"AllowToolTips=true", [](auto& s) { return !s.AllowToolTips; }},
      {"AllowToolTips=TRUE ", [](auto& s) { return !s.AllowToolTips; }},
      {"AllowToolTips=1", [](auto& s) { return !s.AllowToolTips; }},
      {"HighlightCurrentLine=TRUE", [](auto& s) { return s.HighlightCurrentLine; }},
      {"TabWidth= 8", [](auto& s) { return s.TabWidth == 8; }},
      {"TabWidth=abc", [](auto& s) { return s.TabWidth == 0; }},
      {"TabWidth=-3x", [](auto& s) { return s.TabWidth == -3; }},
      {"ColourKeyword=10,20", [](auto& s) { return s.ColourKeyword == MakeColour(10, 20, 0); }},
      {"ColourKeyword=300,0,0", [](auto& s) { return s.ColourKeyword == MakeColour(44, 0, 0); }},
      {"ColourKeyword=,,5,,6,7", [](auto& s) { return s.ColourKeyword == MakeColour(5, 6, 7); }},
      {"ColourKeyword=", [](auto& s) { return s.ColourKeyword == MakeColour(0, 0, 0); }},
      {" AllowToolTips=FALSE", [](auto& s) { return s.AllowToolTips; }},  // unknown key
      {"allowtooltips=FALSE", [](auto& s) { return s.AllowToolTips; }},   // keys are case-sensitive
      {"EditorFontFace= Mono Sans ", [](auto& s) { return s.EditorFontFace == " Mono Sans "; }},
      {"LastProject=a=b", [](auto& s) { return s.LastProject == "a=b"; }},
      {"TabWidth=2\r\nTabWidth=6", [](auto& s) { return s.TabWidth == 6; }},  // the last occurrence
      {";TabWidth=9\n[Section]\nNoEquals\n=5", [](auto& s) { return s.TabWidth == 4; }},
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds(LoadText(folder, c.line))) << c.line;
}

TEST(EditorSettings, EveryRowRoundTrips) {
  ScratchFolder folder;
  EditorSettings s = DefaultSettings("/opt/qxp/");
  s.filePath = folder.path() + kSettingsFileName;
  // Every field away from its default, with negative integers and non-ASCII text.
  s.AllowToolTips = false;
  s.AllowAutoIntellisense = true;
  s.OpenAllIncludes = true;
  s.EditorFontFace = "DejaVu Sans Mono";
  s.EditorFontSize = 13;
  s.MouseScroll = -7;
  s.IntellisenseCase = 2;
  s.OnStartup = 4;
  s.LastProject = "/home/zoë/Games/Pong.qxpro";
  s.QXPLocation = "/srv/qxp/";
  s.StickyIncludes = "a.qxa#b.qxa";
  s.QXPropertyTitle = "Title";
  s.ColourBackground = MakeColour(1, 2, 3);
  s.BackupLocation = 3;
  s.BackupRemoveInterval = -1;
  s.BackupInterval = -12;
  s.CodeViewOrder = 1;
  s.AllowBuildOnSave = true;
  s.SafeArrays = false;
  s.EnabledPlugins = "EventLog.so#ProjectTools.so";
  s.UpdateServer = "ftp://updates.example:21/";
  s.UpdatePublicKey = "RWQkey";
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveSettings(s, prompter));
  EditorSettings back;
  // A different installation folder is passed here, so a QXPLocation that was not read from the
  // file would show up as the default.
  LoadSettings(back, s.filePath, "/elsewhere/");
  EXPECT_EQ(back, s);
  EXPECT_TRUE(prompter.prompts.empty());
}

TEST(EditorSettings, WrittenFileHasCommentsCrLfAndOpenAllIncludesTwice) {
  EditorSettings s = DefaultSettings("/opt/qxp/");
  s.OpenAllIncludes = true;
  const std::string text = SettingsFileText(s);
  const auto lines = SplitLines(text);
  EXPECT_EQ(lines.front(),
            "; Allow tool tips to be shown, using tooltips causes an extra redraw - disable for speed improvements");
  EXPECT_EQ(lines[1], "AllowToolTips=TRUE");
  EXPECT_EQ(lines.back(), "EnabledPlugins=");
  // The first line feed belongs to the first CR LF pair, so no bare line feed stands before it.
  EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1);
  int keyLines = 0, openAll = 0;
  for (auto line : lines) {
    if (line[0] != ';') ++keyLines;
    if (line == "OpenAllIncludes=TRUE") ++openAll;
  }
  // Both OpenAllIncludes lines count towards the 86; comment lines do not.
  EXPECT_EQ(keyLines, 86);
  EXPECT_EQ(openAll, 2);
  EXPECT_NE(text.find("; Colours\r\nColourStandardText=0,0,0\r\n"), std::string::npos);
  EXPECT_NE(text.find("SafeArrays=TRUE\r\n"), std::string::npos);
  EXPECT_NE(text.find("ColourSymbol=150,58,70\r\n"), std::string::npos);
  EXPECT_NE(text.find("RemoveSafetyCode=FALSE\r\nSafeArrays"), std::string::npos);  // no comment between
}

TEST(EditorSettings, UpdateKeysAreWrittenOnlyWhenSet) {
  EditorSettings s = DefaultSettings("/opt/qxp/");
  EXPECT_EQ(SettingsFileText(s).find("Update"), std::string::npos);
  s.UpdateServer = "ftp://127.0.0.1:2121/";
  const std::string text = SettingsFileText(s);
  EXPECT_NE(text.find("\r\nUpdateServer=ftp://127.0.0.1:2121/\r\n"), std::string::npos);
  EXPECT_EQ(text.find("UpdatePublicKey"), std::string::npos);
  // With EnabledPlugins third from the end, two lines follow it, and one of them is the
  // UpdateServer line.
  EXPECT_EQ(SplitLines(text)[SplitLines(text).size() - 3], "EnabledPlugins=");  // after the fixed rows
}

TEST(EditorSettings, SaveReplacesLongerContent) {
  ScratchFolder folder;
  EditorSettings s = DefaultSettings("/opt/qxp/");
  // The old content is far longer than the settings text, so an overwrite without truncation would
  // leave a tail of x.
  s.filePath = folder.Write(kSettingsFileName, std::string(100000, 'x'));
  ScriptedPrompter prompter;
  ASSERT_TRUE(SaveSettings(s, prompter));
  EXPECT_EQ(folder.Read(kSettingsFileName), SettingsFileText(s));
}

TEST(EditorSettings, WriteFailureWarnsAndKeepsRecord) {
  ScratchFolder folder;
  EditorSettings s = DefaultSettings("/opt/qxp/");
  // The folder is never created, so the file cannot be opened for writing.
  s.filePath = folder.path() + "missing-folder/" + kSettingsFileName;
  const EditorSettings before = s;
  ScriptedPrompter prompter;
  EXPECT_FALSE(SaveSettings(s, prompter));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::Warning);
  // Finding the text at position 0 means the prompt starts with it; what follows the blank line is
  // left open.
  EXPECT_EQ(
      prompter.prompts[0].text.rfind("Editor could not open the settings file " + s.filePath + " for writing.\n\n", 0),
      0u);
  EXPECT_EQ(s, before);
}

TEST(EditorSettings, ListsSplitAtHashes) {
  // The doubled hash yields no empty entry, and a blank inside a name is kept.
  EXPECT_EQ(SplitSettingsList("a.qxa#b c.qxa##d"), (std::vector<std::string>{"a.qxa", "b c.qxa", "d"}));
  EXPECT_TRUE(SplitSettingsList("").empty());
}

}  // namespace
}  // namespace ordwell
