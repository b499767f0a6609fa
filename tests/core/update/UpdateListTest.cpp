/*
 * Tests the parts of the update feature that need no server: reading the update list, vetting file
 * paths, telling programs by content, the record of installed identifiers, and the state behind
 * the update tool. In that state, entries are added as rows and marked, BeginInstall names the
 * first row to install, and each RowInstalled either names the next or ends the pass and writes
 * the record. A pass that fails goes through Stopped instead. The record file, in a scratch folder
 * of each test, is what carries identifiers from one state object to the next.
 */
#include <gtest/gtest.h>

#include "core/support/TestSupport.h"
#include "core/update/UpdateFiles.h"
#include "core/update/UpdateList.h"
#include "core/update/UpdateRecord.h"
#include "core/update/UpdateToolState.h"

namespace ordwell {
namespace {

using test::ScratchFolder;

TEST(UpdateList, ReadsSevenFieldLinesAndSkipsTheRest) {
  const std::string text =
      "Editor|Program|1.2|5 KB|New editor|Editor\\a.exe,Editor\\b.ini|ED12\r\n"
      "\n"
      "Short|Program|1.0|1 KB|no files|ID9\n"                       // six fields: skipped
      "Gaps||Help|2.0||3 KB|notes.txt|Help\\x.htm|HX|extra|more\n"  // empty fields collapse, extras ignored
      "Last|Media|3|9 KB|d|Media\\m.png|M1";                        // no final line break
  const auto entries = ParseUpdateList(text);
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0],
            (UpdateEntry{"Editor", "Program", "1.2", "5 KB", "New editor", "Editor\\a.exe,Editor\\b.ini", "ED12"}));
  // Empty fields are dropped before counting, so the seven are Gaps, Help, 2.0, 3 KB, notes.txt,
  // Help\x.htm and HX, and the two after them fall away.
  EXPECT_EQ(entries[1], (UpdateEntry{"Gaps", "Help", "2.0", "3 KB", "notes.txt", "Help\\x.htm", "HX"}));
  EXPECT_EQ(entries[2].identifier, "M1");
  EXPECT_TRUE(ParseUpdateList("||||||\n|a|b|\n").empty());
}

TEST(UpdateList, OnlyLowerCaseTxtNamesADescriptionFile) {
  const std::pair<const char*, bool> cases[] = {{"notes.txt", true},  {"txt", true},           {"NOTES.TXT", false},
                                                {"notes.Txt", false}, {"A new editor", false}, {"tx", false}};
  for (const auto& [field, names] : cases) EXPECT_EQ(DescriptionNamesFile(field), names) << field;
}

TEST(UpdateFiles, SplitsTheEntryAndRefusesPathsLeavingTheInstallation) {
  EXPECT_EQ(SplitFilesEntry(",Editor\\a.exe,,Help\\b.htm,"),
            (std::vector<std::string>{"Editor\\a.exe", "Help\\b.htm"}));
  EXPECT_EQ(PathParts("Editor\\Keywords/core.ini"), (std::vector<std::string>{"Editor", "Keywords", "core.ini"}));

  const std::pair<const char*, bool> cases[] = {
      {"Editor\\a.exe", true},      {"a.txt", true},           {"Editor\\sub\\b.ini", true}, {"..\\evil.exe", false},
      {"Editor\\..\\..\\x", false}, {"Editor/../../x", false}, {"\\Windows\\x.dll", false},  {"/etc/passwd", false},
      {"C:\\x.exe", false},         {"c:x.exe", false},        {"Editor\\", false},          {"a..b.txt", false},
  };
  for (const auto& [path, inside] : cases) {
    // The tested path comes second, after a good one, so looking at the first path alone would not
    // pass.
    EXPECT_EQ(FirstPathOutsideInstallation({"Help\\ok.htm", path}) == std::nullopt, inside) << path;
  }
}

TEST(UpdateFiles, ProgramsAreKnownByContent) {
  ScratchFolder folder;
  // The first literal is split because E is a hex digit and would be read as part of the escape
  // before it. Each file is named .txt, so only the content can make the difference.
  const std::pair<std::string, bool> cases[] = {
      {"\x7f"
       "ELF\x02\x01",
       true},
      {"MZ\x90\x00", true},
      {"#!/bin/sh\n", true},
      {"plain text", false},
      {"", false},
      {"M", false},
  };
  int n = 0;
  for (const auto& [content, program] : cases) {
    EXPECT_EQ(IsProgramFile(folder.Write("file" + std::to_string(n++) + ".txt", content)), program) << content;
  }
  EXPECT_TRUE(IsProgramFile(folder.path() + "missing.exe"));  // unreadable: must still pass the signature check
}

TEST(UpdateRecord, AppendsLinesAndReadsThemBack) {
  ScratchFolder folder;
  const std::string path = folder.path() + kUpdateRecordName;
  EXPECT_TRUE(ReadInstalledIdentifiers(path).empty());
  ASSERT_TRUE(AppendInstalledIdentifiers(path, {"A1", "Zoë"}));
  EXPECT_EQ(folder.Read(kUpdateRecordName), "A1\r\nZo\xEB\r\n");  // 8-bit text, CR LF
  folder.Write(kUpdateRecordName, "A1\r\nB2");                    // a last line without its break
  ASSERT_TRUE(AppendInstalledIdentifiers(path, {"C3"}));
  // B2 had no line break, so appending has to add one first; otherwise B2C3 would be read back as
  // one identifier.
  EXPECT_EQ(ReadInstalledIdentifiers(path), (std::vector<std::string>{"A1", "B2", "C3"}));
  EXPECT_FALSE(AppendInstalledIdentifiers(folder.path() + "missing/" + kUpdateRecordName, {"X"}));
}

TEST(UpdateToolState, ProgressCountsWholeKilobytes) {
  EXPECT_EQ(DownloadedText(0), "Downloaded 0KB");
  EXPECT_EQ(DownloadedText(1023), "Downloaded 0KB");
  EXPECT_EQ(DownloadedText(5000), "Downloaded 4KB");
  // 5 times 2 to the power of 32, divided by 1024, is 20971520. The ull suffix keeps the shift
  // itself from overflowing an int.
  EXPECT_EQ(DownloadedText(5ull << 32), "Downloaded 20971520KB");  // past 4 GB the count goes on
}

UpdateEntry Entry(const std::string& id) { return {"Name " + id, "Type", "1", "1 KB", "About " + id, id + ".txt", id}; }

TEST(UpdateToolState, InstallingOneOfThreeRowsLeavesTheOtherTwo) {
  ScratchFolder folder;
  const std::string record = folder.path() + kUpdateRecordName;
  UpdateToolState state(record);
  for (const char* id : {"A", "B", "C"}) state.AddEntry(Entry(id));
  EXPECT_FALSE(state.installEnabled());
  EXPECT_EQ(state.BeginInstall().kind, UpdateToolState::Step::None);
  ASSERT_TRUE(state.SetChecked(1, true));
  EXPECT_TRUE(state.installEnabled());

  const auto first = state.BeginInstall();
  EXPECT_EQ(first.kind, UpdateToolState::Step::Install);
  EXPECT_EQ(first.row, 1);
  EXPECT_FALSE(state.SetChecked(0, true));  // marks are fixed during the pass
  EXPECT_FALSE(state.installEnabled());
  EXPECT_EQ(state.AddBytes(3000), "Downloaded 2KB");
  // The total is rounded down, not each part: 5000 / 1024 gives 4, while 3000 and 2000 rounded
  // separately would give 2 + 1 = 3.
  EXPECT_EQ(state.AddBytes(2000), "Downloaded 4KB");

  const auto end = state.RowInstalled();
  EXPECT_EQ(end.kind, UpdateToolState::Step::ChosenInstalled);
  // removedRows holds the index from before the removal. The rows behind it move up, so C is row 1
  // from here on.
  EXPECT_EQ(end.removedRows, std::vector<int>{1});
  ASSERT_EQ(state.rowCount(), 2);
  EXPECT_EQ(state.entry(0), Entry("A"));
  EXPECT_EQ(state.entry(1), Entry("C"));
  EXPECT_FALSE(state.installing());
  EXPECT_EQ(ReadInstalledIdentifiers(record), std::vector<std::string>{"B"});

  // The rows left install their own files; then every listed update is installed.
  state.SetChecked(0, true);
  state.SetChecked(1, true);
  const auto next = state.BeginInstall();
  EXPECT_EQ(state.entry(next.row).files, "A.txt");
  EXPECT_EQ(state.entry(state.RowInstalled().row).files, "C.txt");
  EXPECT_EQ(state.RowInstalled().kind, UpdateToolState::Step::AllInstalled);
  EXPECT_EQ(ReadInstalledIdentifiers(record), (std::vector<std::string>{"B", "A", "C"}));
}

TEST(UpdateToolState, AStoppedPassKeepsItsRowsAndRecordsFinishedUpdatesLater) {
  ScratchFolder folder;
  const std::string record = folder.path() + kUpdateRecordName;
  UpdateToolState state(record);
  for (const char* id : {"A", "B"}) state.SetChecked(state.AddEntry(Entry(id)), true);
  state.BeginInstall();
  // The finished A keeps its row while the pass runs, so B is still row 1.
  EXPECT_EQ(state.RowInstalled().row, 1);  // A is done, B fails
  state.Stopped();
  EXPECT_EQ(state.rowCount(), 2);
  EXPECT_FALSE(state.installing());
  EXPECT_TRUE(state.installEnabled());
  EXPECT_TRUE(ReadInstalledIdentifiers(record).empty());
  // Stopped writes nothing to the record; this call adds the updates that finished in the stopped
  // pass, here A alone.
  state.RecordInstalled();
  EXPECT_EQ(ReadInstalledIdentifiers(record), std::vector<std::string>{"A"});
  EXPECT_EQ(UpdateToolState(record).knownIdentifiers(), std::vector<std::string>{"A"});
}

}  // namespace
}  // namespace ordwell
