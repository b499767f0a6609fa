// The keyword file line, the keyword set checksum and the cache format.
#include <gtest/gtest.h>

#include "core/language/KeywordCache.h"
#include "core/language/KeywordChecksum.h"
#include "core/language/KeywordFile.h"
#include "core/support/TestSupport.h"

namespace ordwell {
namespace {

// The first equals sign ends the keyword, which is put in upper case, and the second ends the help
// page. The rest is the syntax text, with further equals signs dropped: "A=b.htm=c=d" gives "cd".
// A missing or empty page becomes main.htm, and a leading semicolon is part of the keyword.
TEST(KeywordFile, LinesSplitAtTheirEqualsSigns) {
  struct Case {
    const char* line;
    KeywordEntry entry;
  } cases[] = {
      {"Do Job=jobs\\do job.htm=Job Number, Speed", {"DO JOB", "Job Number, Speed", "jobs\\do job.htm"}},
      {"Halt", {"HALT", "", "main.htm"}},
      {"A=b.htm=c=d", {"A", "cd", "b.htm"}},
      {"Wait Key==", {"WAIT KEY", "", "main.htm"}},
      {";old=x.htm=y", {";OLD", "y", "x.htm"}},
      {" sync =S.htm= rate ", {" SYNC ", " rate ", "S.htm"}},  // no trimming
  };
  for (const auto& c : cases) {
    const auto entry = ParseKeywordLine(c.line);
    ASSERT_TRUE(entry) << c.line;
    EXPECT_EQ(*entry, c.entry) << c.line;
  }
  // Empty lines and section headings define nothing.
  EXPECT_FALSE(ParseKeywordLine(""));
  EXPECT_FALSE(ParseKeywordLine("[Display]"));
}

TEST(KeywordFile, FilesAreTakenInUpperCaseNameOrder) {
  test::ScratchFolder folder;
  folder.Write("b.INI", "");
  folder.Write("A.ini", "");
  folder.Write("c.txt", "");
  folder.Write("notes.ini.bak", "");
  folder.Write("Z.Ini", "");
  // Sorting the names as written would put "Z.Ini" before "b.INI", as capitals come first in
  // ASCII. The names are compared in upper case but returned as they are on disk, and .ini must be
  // the end of the name.
  EXPECT_EQ(KeywordFileNames(folder.path()), (std::vector<std::string>{"A.ini", "b.INI", "Z.Ini"}));
  EXPECT_TRUE(KeywordFileNames(folder.path() + "missing/").empty());
}

TEST(KeywordChecksum, RunsTheNamesThroughEexec) {
  EXPECT_EQ(KeywordSetChecksum({}), 0);
  // Values of an independent implementation of the cipher.
  EXPECT_EQ(KeywordSetChecksum({"CORE.INI"}), 934);
  // Case makes no difference to the checksum, but order does, as the next two values show. The
  // fixed order of KeywordFileNames therefore keeps it the same for the same set.
  EXPECT_EQ(KeywordSetChecksum({"core.ini"}), 934);
  EXPECT_EQ(KeywordSetChecksum({"CORE.INI", "SOUND.INI"}), 1894);
  EXPECT_EQ(KeywordSetChecksum({"SOUND.INI", "CORE.INI"}), 1810);
  // The cipher's state carries over from one name to the next.
  EXPECT_EQ(KeywordSetChecksum({"CORE.INI", "SOUND.INI"}), KeywordSetChecksum({"CORE.INISOUND.INI"}));
}

TEST(KeywordCache, TextOfTheBuiltInsAndItsChecksum) {
  const std::vector<KeywordEntry> builtIns = {
      {"TO", "TO", "main.htm"}, {"THEN", "THEN", "main.htm"}, {"AS", "AS", "main.htm"}};
  const std::string text = KeywordCacheText(0, builtIns);
  EXPECT_EQ(text, "0 3\r\nTO\r\nTO\r\nmain.htm\r\nTHEN\r\nTHEN\r\nmain.htm\r\nAS\r\nAS\r\nmain.htm\r\n");
  // Only the number at the start of the first line is read; the count after the blank does not
  // disturb it, and a number on a later line is not used.
  EXPECT_EQ(KeywordCacheChecksum(text), 0);
  EXPECT_EQ(KeywordCacheChecksum("-1234\r\nX"), -1234);
  EXPECT_EQ(KeywordCacheChecksum("garbage\r\n-5\r\n"), 0);
  EXPECT_EQ(KeywordCacheChecksum(""), 0);

  const KeywordTable table = KeywordTableFromCache(text);
  EXPECT_EQ(table.size(), 3u);
  // Buckets run in descending order, so TO comes before THEN.
  EXPECT_EQ(table.KeywordBucket('T').front(), builtIns[0]);
}

TEST(KeywordCache, ShortOrOddFilesReadWithoutHarm) {
  // A last entry cut short reads its missing lines as empty; an empty keyword line defines nothing.
  const KeywordTable table = KeywordTableFromCache("7\r\nPRINT\r\n\r\nprint.htm\r\n\r\nx\r\ny\r\nwait key\r\n");
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table.KeywordBucket('P').front(), (KeywordEntry{"PRINT", "", "print.htm"}));
  EXPECT_EQ(table.KeywordBucket('W').front(), (KeywordEntry{"WAIT KEY", "", ""}));
  EXPECT_TRUE(KeywordTableFromCache("").empty());
  EXPECT_TRUE(KeywordTableFromCache("12").empty());
}

}  // namespace
}  // namespace ordwell
