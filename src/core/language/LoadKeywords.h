#pragma once
// Start-up of the keyword table: read the cache, building it first when it is missing or stale.
#include <string>

#include "core/language/KeywordTable.h"

namespace ordwell {

class KeywordStore;
class Prompter;

inline constexpr const char* kKeywordCacheName = "Syntax/Qubrix Professional.cache";

struct KeywordPaths {
  std::string keywordDirectory;  // "Editor/Keywords/" of the installation, as found on disk
  std::string cacheFile;         // "Syntax/Qubrix Professional.cache" beside the program

  // qxpLocation and cacheDirectory end with '/'.
  static KeywordPaths For(const std::string& qxpLocation, const std::string& cacheDirectory);
};

// Runs a keyword build where the user sees it: the GUI shows the keyword dialog modally while the
// build runs on a worker, the command-line tool prints its progress.
class KeywordRebuilder {
 public:
  virtual ~KeywordRebuilder() = default;
  virtual void RebuildKeywords() = 0;
};

// Reads the cache into the store. Without a cache: a build when the keyword folder exists, else
// the table stays as it is. A cache that cannot be read: the message, and the table stays. A cache
// whose checksum is not that of the keyword files now, or that is not whole: a build.
void LoadKeywords(KeywordStore& store, const KeywordPaths& paths, Prompter& prompter, KeywordRebuilder& rebuilder);

// Damaged: cut short or otherwise not a whole cache; it is rebuilt like a stale one.
enum class CacheState { Missing, Unreadable, Stale, Damaged, Current };
struct CacheReading {
  CacheState state = CacheState::Missing;
  KeywordTable table;  // filled when Current
};
// One look at the cache, without any build.
CacheReading ReadKeywordCache(const KeywordPaths& paths);

}  // namespace ordwell
