#pragma once
// The process-wide keyword table. A build fills a table of its own and puts it in here in one step,
// so a lookup sees the old table or the new one, never a half-built one.
#include <memory>
#include <mutex>

#include "core/language/KeywordTable.h"

namespace ordwell {

class KeywordStore {
 public:
  KeywordStore();

  // The table in force. Holding the pointer keeps that table alive across a replacement: take it
  // once per paint and match every word of the paint against it.
  std::shared_ptr<const KeywordTable> Current() const;
  void Replace(KeywordTable table);
  // Frees every entry: the store holds an empty table afterwards.
  void ClearKeywords();

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const KeywordTable> table_;
};

}  // namespace ordwell
