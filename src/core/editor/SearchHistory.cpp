/*
 * Appends a text only on its first use, so entries keep the order in which they first came.
 */
#include "core/editor/SearchHistory.h"

#include <algorithm>

namespace ordwell {

bool SearchHistory::Add(const std::string& text) {
  if (std::find(entries_.begin(), entries_.end(), text) != entries_.end()) return false;
  entries_.push_back(text);
  return true;
}

}  // namespace ordwell
