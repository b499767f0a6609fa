/*
 * Decides at start-up whether the cached keyword table can be used, has to be rebuilt, or must be
 * done without. ReadKeywordCache only looks and reports a state, with a table when that state is
 * Current. LoadKeywords turns the state into one action: a store update, a rebuild, a message or
 * nothing.
 */
#include "core/language/LoadKeywords.h"

#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/language/KeywordCache.h"
#include "core/language/KeywordChecksum.h"
#include "core/language/KeywordFile.h"
#include "core/language/KeywordStore.h"
#include "platform/Files.h"

namespace ordwell {

KeywordPaths KeywordPaths::For(const std::string& qxpLocation, const std::string& cacheDirectory) {
  // The installation comes from Windows, where "Editor\Keywords" may be spelt in any case.
  std::string keywords = platform::ResolvePathCase(qxpLocation + "Editor/Keywords");
  return KeywordPaths{keywords + "/", cacheDirectory + kKeywordCacheName};
}

CacheReading ReadKeywordCache(const KeywordPaths& paths) {
  CacheReading reading;
  // Something at the cache's path that is no file (a folder) counts as a cache that cannot be read.
  if (!platform::FileExists(paths.cacheFile) && !platform::IsDirectory(paths.cacheFile)) return reading;
  std::string text;
  if (!platform::ReadFile(paths.cacheFile, text, kKeywordCacheRules)) {
    reading.state = CacheState::Unreadable;
    return reading;
  }
  // This test comes before the checksum, so a file that was cut short is not searched for one and
  // its text is not parsed into a table.
  if (!KeywordCacheIsWhole(text)) {
    reading.state = CacheState::Damaged;
    return reading;
  }
  // The checksum of the keyword folder is worked out anew on each look, so no other record of the
  // last build is needed here.
  if (KeywordCacheChecksum(text) != KeywordSetChecksum(KeywordFileNames(paths.keywordDirectory))) {
    reading.state = CacheState::Stale;
    return reading;
  }
  reading.state = CacheState::Current;
  reading.table = KeywordTableFromCache(text);
  return reading;
}

void LoadKeywords(KeywordStore& store, const KeywordPaths& paths, Prompter& prompter, KeywordRebuilder& rebuilder) {
  CacheReading reading = ReadKeywordCache(paths);
  switch (reading.state) {
    case CacheState::Missing:
      if (platform::IsDirectory(paths.keywordDirectory)) rebuilder.RebuildKeywords();
      return;
    case CacheState::Unreadable:
      prompter.Tell(
          "The required syntax highlighting could not be 'read'. Check the other processes are not accessing this "
          "file. Syntax highlighting will not be available",
          PromptIcon::None);
      return;
    case CacheState::Stale:
    // The rebuild is the last step: the cache is not read a second time here, and this function
    // leaves the store alone.
    case CacheState::Damaged: rebuilder.RebuildKeywords(); return;
    case CacheState::Current: store.Replace(std::move(reading.table)); return;
  }
}

}  // namespace ordwell
