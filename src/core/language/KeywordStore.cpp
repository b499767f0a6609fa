#include "core/language/KeywordStore.h"

#include <utility>

namespace ordwell {

KeywordStore::KeywordStore() : table_(std::make_shared<const KeywordTable>()) {}

std::shared_ptr<const KeywordTable> KeywordStore::Current() const {
  std::lock_guard lock(mutex_);
  return table_;
}

void KeywordStore::Replace(KeywordTable table) {
  auto replacement = std::make_shared<const KeywordTable>(std::move(table));
  std::shared_ptr<const KeywordTable> old;
  {
    std::lock_guard lock(mutex_);
    old = std::exchange(table_, std::move(replacement));
  }
  // The old table is freed outside the lock, or later by whoever still holds it.
}

void KeywordStore::ClearKeywords() { Replace(KeywordTable{}); }

}  // namespace ordwell
