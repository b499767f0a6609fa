// Building the keyword cache and loading it at start-up.
#include <gtest/gtest.h>

#include "core/language/KeywordBuild.h"
#include "core/language/KeywordStore.h"
#include "core/language/LoadKeywords.h"
#include "core/support/TestSupport.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

// Keeps what a build reports. Process and file texts go into one list, so their order relative to
// each other can be checked: with two keyword files, texts[2] and texts[3] are the file names.
// lastLine holds the latest count, while texts, errors and finished add up over all the builds of
// one rebuilder.
struct RecordedBuild : KeywordBuildEvents {
  void ProcessText(const std::string& text) override { texts.push_back(text); }
  void FileText(const std::string& text) override { texts.push_back(text); }
  void LineCount(int count) override { lastLine = count; }
  void BuildError(int code, const std::string& message) override { errors.push_back({code, message}); }
  void BuildFinished() override { ++finished; }
  std::vector<std::string> texts;
  int lastLine = 0;
  std::vector<std::pair<int, std::string>> errors;
  int finished = 0;
};

// Runs the build at once, as the keyword dialog would on its worker.
struct ImmediateRebuilder : KeywordRebuilder {
  // Both arguments are kept as references, so the store and the paths must outlive the rebuilder.
  ImmediateRebuilder(KeywordStore& store, const KeywordPaths& paths) : store(store), paths(paths) {}
  void RebuildKeywords() override {
    // Counted before the build runs, so a build that reports an error counts as well.
    ++builds;
    BuildKeywords(store, paths, events);
  }
  KeywordStore& store;
  const KeywordPaths& paths;
  RecordedBuild events;
  int builds = 0;
};

class KeywordBuildTest : public ::testing::Test {
 protected:
  std::string Keywords() const { return folder.path() + "sdk/Editor/Keywords/"; }
  KeywordPaths Paths() const { return KeywordPaths::For(folder.path() + "sdk/", folder.path() + "bin/"); }
  void WriteKeywordFile(const std::string& name, const std::string& text) {
    folder.Write("sdk/Editor/Keywords/" + name, text);
  }
  // Looks only in the bucket of the first character, so the keyword must not be empty and must be
  // in upper case, as the table holds it. Gives null if there is no such entry. The pointer leads
  // into the store's current table, so use it before the next load.
  const KeywordEntry* Find(const std::string& keyword) const {
    for (const auto& entry : store.Current()->KeywordBucket(keyword[0]))
      if (entry.keyword == keyword) return &entry;
    return nullptr;
  }
  // Works the paths out afresh, as a test may have made the keyword folder since the fixture was
  // built. The rebuilder goes on using the fixture's paths member.
  void Load() { LoadKeywords(store, Paths(), prompter, rebuilder); }

  // The order of these members matters, as they are initialised from top to bottom: paths needs
  // folder, and rebuilder binds to store and paths.
  test::ScratchFolder folder;
  KeywordStore store;
  test::ScriptedPrompter prompter;
  KeywordPaths paths = Paths();
  ImmediateRebuilder rebuilder{store, paths};
};

TEST_F(KeywordBuildTest, EmptyKeywordFolderGivesTheTenLineCache) {
  // The folder has to exist, even if empty: without it and without a cache no build is started.
  platform::MakeDirectories(Keywords());
  Load();
  EXPECT_EQ(rebuilder.builds, 1);
  // The first line holds the checksum, 0 for no files, and the number of entries. Each entry then
  // takes three lines, keyword, syntax and help page, so three built-ins give 1 + 3 * 3 = 10
  // lines.
  EXPECT_EQ(folder.Read("bin/Syntax/Qubrix Professional.cache"),
            "0 3\r\nTO\r\nTO\r\nmain.htm\r\nTHEN\r\nTHEN\r\nmain.htm\r\nAS\r\nAS\r\nmain.htm\r\n");
  EXPECT_EQ(rebuilder.events.texts,
            (std::vector<std::string>{"Current Process: Flushing existing cache", "Current Process: Creating keywords",
                                      "Current Process: Reading keywords"}));
  EXPECT_EQ(rebuilder.events.finished, 1);
  EXPECT_EQ(store.Current()->size(), 3u);
  EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(KeywordBuildTest, FirstFileWinsAndBuiltInsStay) {
  // Written first but read second: files are taken by upper-case name, so A.INI comes before B.INI
  // and its PRINT is the one that stays.
  WriteKeywordFile("b.ini", "PRINT=b.htm=from b\r\nWait Key=input\\wait key.htm=\r\n");
  WriteKeywordFile("A.ini", "[Text]\r\nPrint=a.htm=from a\r\n\r\nAs=mine.htm=x\r\nThen\r\n");
  Load();
  EXPECT_EQ(*Find("PRINT"), (KeywordEntry{"PRINT", "from a", "a.htm"}));
  // The built-ins count as defined before any file is read, so neither the As line nor the bare
  // Then line replaces them.
  EXPECT_EQ(*Find("AS"), (KeywordEntry{"AS", "AS", "main.htm"}));
  EXPECT_EQ(*Find("THEN"), (KeywordEntry{"THEN", "THEN", "main.htm"}));
  EXPECT_EQ(*Find("WAIT KEY"), (KeywordEntry{"WAIT KEY", "", "input\\wait key.htm"}));
  // The line counter runs on across files and counts every line that is not skipped.
  EXPECT_EQ(rebuilder.events.lastLine, 5);
  // With the heading and the blank line skipped, A.ini counts Print, As and Then, and b.ini adds
  // PRINT and Wait Key: 3 + 2 = 5. Lines that lose to an earlier definition are counted too.
  EXPECT_EQ(rebuilder.events.texts[2], "Current File: A.INI");
  EXPECT_EQ(rebuilder.events.texts[3], "Current File: B.INI");
  EXPECT_TRUE(rebuilder.events.errors.empty());
}

TEST_F(KeywordBuildTest, UnopenedFilesAreCountedAndTheBuildGoesOn) {
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\n");
  // A folder with the name of a keyword file is listed like one but cannot be opened as a file.
  platform::MakeDirectories(Keywords() + "broken.ini");
  Load();
  ASSERT_EQ(rebuilder.events.errors.size(), 1u);
  // Code 1 is reported once for the whole build, with the number of failed files in its text.
  EXPECT_EQ(rebuilder.events.errors[0].first, 1);
  EXPECT_EQ(rebuilder.events.errors[0].second,
            "There was a problem opening 1 keyword file(s), ensure that the keyword files are not open by another "
            "process");
  EXPECT_TRUE(Find("CLS"));
}

TEST_F(KeywordBuildTest, UnwritableCacheFillsTheTableFromTheBuildWithoutAnotherBuild) {
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\n");
  // A plain file in the place of the cache's folder keeps the cache from being written.
  folder.Write("bin/Syntax", "a file where the folder should be");
  Load();
  // The cache is still missing after the build, and that must not start a second one.
  EXPECT_EQ(rebuilder.builds, 1);
  ASSERT_EQ(rebuilder.events.errors.size(), 1u);
  EXPECT_EQ(rebuilder.events.errors[0].first, 2);
  // rfind with position 0 only tests for a prefix, so the rest of the message is left open.
  EXPECT_EQ(rebuilder.events.errors[0].second.rfind("There was a problem writing the keyword cache file", 0), 0u);
  EXPECT_TRUE(Find("CLS"));
  // The three built-ins and CLS.
  EXPECT_EQ(store.Current()->size(), 4u);
}

TEST_F(KeywordBuildTest, NoCacheAndNoKeywordFolderLeavesTheTableEmptyQuietly) {
  Load();
  EXPECT_EQ(rebuilder.builds, 0);
  // Not even the built-ins are there, as they reach the table through a build or a cache.
  EXPECT_TRUE(store.Current()->empty());
  EXPECT_TRUE(prompter.prompts.empty());
}

TEST_F(KeywordBuildTest, OnlyChangesToTheSetOfFilesRebuild) {
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\n");
  Load();
  ASSERT_EQ(rebuilder.builds, 1);

  // Editing a file's contents does not rebuild: the cache still has the old contents.
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\nPRINT=print.htm=\r\n");
  // An empty store stands for a new start of the program, so what it holds afterwards can only
  // come from the cache.
  KeywordStore restarted;
  ImmediateRebuilder again(restarted, paths);
  LoadKeywords(restarted, paths, prompter, again);
  EXPECT_EQ(again.builds, 0);
  // The three built-ins and CLS; PRINT is in the file but not yet in the cache.
  EXPECT_EQ(restarted.Current()->size(), 4u);

  // Adding a file does.
  WriteKeywordFile("sound.ini", "PLAY SOUND=play sound.htm=Sound Number\r\n");
  LoadKeywords(restarted, paths, prompter, again);
  EXPECT_EQ(again.builds, 1);
  // The new file name changes the checksum, and the rebuild reads all files again. So the earlier
  // edit arrives too: three built-ins, CLS, PRINT and PLAY SOUND.
  EXPECT_EQ(restarted.Current()->size(), 6u);
}

TEST_F(KeywordBuildTest, FirstLineNotANumberRebuildsUnlessTheChecksumIsZero) {
  folder.Write("bin/Syntax/Qubrix Professional.cache", "not a number\r\nPRINT\r\nprint text\r\nprint.htm\r\n");
  Load();  // no keyword folder: the checksum now is 0, which the unreadable number also gives
  EXPECT_EQ(rebuilder.builds, 0);
  // Only PRINT: loading a cache takes its entries as they are and adds no built-ins.
  EXPECT_EQ(store.Current()->size(), 1u);

  // With a file in place the checksum of the set is no longer 0, so the same cache now counts as
  // out of date.
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\n");
  Load();
  EXPECT_EQ(rebuilder.builds, 1);
  EXPECT_TRUE(Find("CLS"));
}

TEST_F(KeywordBuildTest, ACacheCutShortIsRebuilt) {
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\nPRINT=print.htm=Text\r\nWAIT KEY=wait key.htm=\r\n");
  Load();
  ASSERT_EQ(rebuilder.builds, 1);
  const std::string whole = folder.Read("bin/Syntax/Qubrix Professional.cache");
  // Cut after a whole entry (its checksum line still right), in the middle of a line, and a cache
  // written before the count was added, cut between CR and LF.
  const std::size_t printEnd = whole.find("print.htm\r\n") + 11;
  // The third cut joins the bare checksum to the text from the first line break on, which drops
  // the count. It stops one character before printEnd, so it ends in CR without its LF.
  const std::size_t firstLineEnd = whole.find("\r\n");
  const std::string checksumLine = whole.substr(0, whole.find(' '));
  const std::string cuts[] = {whole.substr(0, printEnd), whole.substr(0, printEnd + 3),
                              checksumLine + whole.substr(firstLineEnd, printEnd - 1 - firstLineEnd)};
  for (const std::string& cut : cuts) {
    folder.Write("bin/Syntax/Qubrix Professional.cache", cut);
    // Taken anew in each round, as every cut leads to a build of its own.
    const int before = rebuilder.builds;
    Load();
    EXPECT_EQ(rebuilder.builds, before + 1) << cut;
    EXPECT_TRUE(Find("CLS"));
  }
  // A whole cache without the count is used as it is.
  folder.Write("bin/Syntax/Qubrix Professional.cache", checksumLine + whole.substr(firstLineEnd));
  const int before = rebuilder.builds;
  Load();
  EXPECT_EQ(rebuilder.builds, before);
  // The three built-ins and the three keywords of core.ini.
  EXPECT_EQ(store.Current()->size(), 6u);
}

TEST_F(KeywordBuildTest, UnreadableCacheKeepsTheTableAndSays) {
  WriteKeywordFile("core.ini", "CLS=cls.htm=\r\n");
  Load();
  platform::RemoveFile(paths.cacheFile);
  platform::MakeDirectories(paths.cacheFile);  // there, but no file that can be read
  Load();
  // This is the build of the first load; a cache that is there but cannot be read starts no other.
  EXPECT_EQ(rebuilder.builds, 1);
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text,
            "The required syntax highlighting could not be 'read'. Check the other processes are not accessing this "
            "file. Syntax highlighting will not be available");
  EXPECT_EQ(prompter.prompts[0].icon, PromptIcon::None);
  // Still there from the first load, as the failed read leaves the table alone.
  EXPECT_TRUE(Find("CLS"));
}

TEST_F(KeywordBuildTest, KeywordFolderIsFoundWhateverItsCase) {
  folder.Write("sdk/editor/KEYWORDS/core.ini", "CLS=cls.htm=\r\n");
  EXPECT_EQ(Paths().keywordDirectory, folder.path() + "sdk/editor/KEYWORDS/");
  // The fixture's paths were worked out before this folder existed, so the test needs paths of its
  // own that carry the case found on disk.
  KeywordPaths found = Paths();
  ImmediateRebuilder build(store, found);
  LoadKeywords(store, found, prompter, build);
  EXPECT_TRUE(Find("CLS"));
}

}  // namespace
}  // namespace ordwell
