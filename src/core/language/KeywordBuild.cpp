/*
 * Gathers keyword entries from the built-in words and the keyword files, writes them as a fresh
 * cache, then puts a table in force through the store. Entries collect in one vector, with a set
 * of known keywords turning duplicates away. That vector feeds both the cache text and the
 * fallback table, so a cache that cannot be written still leaves the store with the new keywords.
 * Problems with files are reported as events and the run goes on.
 */
#include "core/language/KeywordBuild.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "core/app/OutsideFiles.h"
#include "core/language/KeywordCache.h"
#include "core/language/KeywordChecksum.h"
#include "core/language/KeywordFile.h"
#include "core/language/KeywordStore.h"
#include "core/language/LoadKeywords.h"
#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

// Every build has these; no keyword file can replace them.
std::vector<KeywordEntry> BuiltInEntries() {
  std::vector<KeywordEntry> entries;
  for (const char* keyword : {"AS", "THEN", "TO"}) entries.push_back({keyword, keyword, kMainHelpPage});
  return entries;
}

}  // namespace

void BuildKeywords(KeywordStore& store, const KeywordPaths& paths, KeywordBuildEvents& events) {
  events.ProcessText("Current Process: Flushing existing cache");
  platform::MakeDirectories(DirectoryOf(paths.cacheFile));
  // With the old cache gone, a failed write below leaves none for the final read to take for the
  // new one.
  platform::RemoveFile(paths.cacheFile);

  events.ProcessText("Current Process: Creating keywords");
  std::vector<KeywordEntry> entries = BuiltInEntries();
  std::unordered_set<std::string> known;
  // Seeding the set makes a file line such as "TO=x.htm" count as a duplicate.
  for (const auto& entry : entries) known.insert(entry.keyword);
  int lineCount = 0;
  int unopened = 0;

  // The first file that defines a keyword wins; the order of the names decides.
  for (const std::string& name : KeywordFileNames(paths.keywordDirectory)) {
    const std::string path = paths.keywordDirectory + name;
    // A folder whose name ends in ".ini" lands here too. These are counted and reported once after
    // the loop, while a failed read is reported at once.
    if (platform::IsDirectory(path) || !platform::CanAccess(path, platform::Access::Read)) {
      ++unopened;
      continue;
    }
    events.FileText("Current File: " + ToUpperAscii(name));
    std::string text;
    if (!platform::ReadFile(path, text, kKeywordFileRules)) {
      events.BuildError(0,
                        "A keyword file could not be accessed, ensure that no other applications are using these "
                        "files");
      continue;
    }
    for (const std::string_view line : SplitLines(text)) {
      std::optional<KeywordEntry> entry = ParseKeywordLine(line);
      if (!entry) continue;
      // Duplicates and lines without a keyword count too, so the figure can exceed the number of
      // entries.
      events.LineCount(++lineCount);
      // A line without a keyword ("=page=syntax") names no command.
      if (entry->keyword.empty() || !known.insert(entry->keyword).second) continue;
      entries.push_back(std::move(*entry));
    }
  }
  if (unopened > 0)
    events.BuildError(1, "There was a problem opening " + std::to_string(unopened) +
                             " keyword file(s), ensure that the keyword files are not open by another process");

  // The cache text must be in descending order. Keywords are unique by now, so an unstable sort is
  // enough.
  std::sort(entries.begin(), entries.end(), KeywordBefore);
  const std::int32_t checksum = KeywordSetChecksum(KeywordFileNames(paths.keywordDirectory));
  if (!platform::WriteFileAtomic(paths.cacheFile, KeywordCacheText(checksum, entries)))
    events.BuildError(2,
                      "There was a problem writing the keyword cache file, ensure that the directory that Editor "
                      "resides has write permissions.\n\nIf you are using Window Vista then you should either:\n1). "
                      "Run Halcyte Editor with administrative settings\n2). Install Halcyte Editor into a directory "
                      "that is not locked down by Vista security");

  // Reading the new cache back never starts another build: when it is not there (or the files
  // changed meanwhile), the table comes from the entries just built.
  events.ProcessText("Current Process: Reading keywords");
  CacheReading reading = ReadKeywordCache(paths);
  // The entries are moved from only when the cache is not current.
  store.Replace(reading.state == CacheState::Current ? std::move(reading.table)
                                                     : KeywordTable::FromEntries(std::move(entries)));
  events.BuildFinished();
}

}  // namespace ordwell
