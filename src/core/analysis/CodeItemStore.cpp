/*
 * Keeps the lists of code items, the shared copies of their paths and a name index consistent
 * under one lock. Changes go through Modify, which marks the index as outdated; Index rebuilds it
 * at the next lookup, so a run of changes costs one rebuild. Items are filed with the path copy
 * from FileFor, and RemoveFile finds them again by comparing that pointer rather than the text.
 */
#include "core/analysis/CodeItemStore.h"

#include <algorithm>

#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

unsigned char FoldByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 'a' && b <= 'z') ? static_cast<unsigned char>(b - 'a' + 'A') : b;
}

template <class Item>
void RemoveFiledUnder(std::vector<Item>& items, const ItemFile& file) {
  // Both sides are ItemFile, so this compares pointers, and the items that stay keep their order.
  std::erase_if(items, [&](const Item& item) { return item.file == file; });
}

template <class Item, class Key>
void SortBy(std::vector<Item>& items, Key key) {
  // A stable sort keeps items of equal name in the order they were found.
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return CodeUnitLess(key(a), key(b)); });
}

}  // namespace

// Texts that FoldedEqual calls equal must hash alike, hence the folding of each byte. The product
// wraps around, as unsigned arithmetic may.
std::size_t CodeItemIndex::FoldedHash::operator()(std::string_view text) const {
  std::size_t hash = 1469598103934665603ull;
  for (const char c : text) hash = (hash ^ FoldByte(c)) * 1099511628211ull;
  return hash;
}

bool CodeItemIndex::FoldedEqual::operator()(std::string_view a, std::string_view b) const { return EqualsNoCase(a, b); }

// The positions hold only until the lists change. They are appended in ascending order, and a name
// found in several lists shares one entry.
void CodeItemIndex::Build(const CodeItems& items) {
  byName_.clear();
  const auto add = [this](const auto& list, std::vector<std::uint32_t> NamedItems::*positions) {
    for (std::size_t i = 0; i < list.size(); ++i)
      (byName_[list[i].upperName].*positions).push_back(static_cast<std::uint32_t>(i));
  };
  add(items.functions, &NamedItems::functions);
  add(items.types, &NamedItems::types);
  add(items.labels, &NamedItems::labels);
  add(items.variables, &NamedItems::variables);
  add(items.constants, &NamedItems::constants);
}

const NamedItems* CodeItemIndex::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

// A reference obtained from Modify must not be used for changes after this call, since the index
// would still count as current.
const CodeItemIndex& CodeItemStore::Index(const Lock& lock) {
  if (!indexCurrent_) {
    index_.Build(items_);
    indexCurrent_ = true;
  }
  return index_;
}

ItemFile CodeItemStore::FileFor(const Lock& lock, const std::string& path) {
  // A known path keeps its first copy; replacing it would cut off the items already filed under
  // it.
  const auto [it, added] = files_.try_emplace(path, ItemFile(path));
  return it->second;
}

void CodeItemStore::RemoveFile(const Lock& lock, const std::string& file) {
  const auto known = files_.find(file);
  // Only the store's own copy left: no item is filed under the path.
  if (known == files_.end() || known->second.Users() == 1) return;
  const ItemFile filed = known->second;
  CodeItems& items = Modify(lock);
  RemoveFiledUnder(items.errors, filed);
  RemoveFiledUnder(items.functions, filed);
  RemoveFiledUnder(items.types, filed);
  RemoveFiledUnder(items.labels, filed);
  RemoveFiledUnder(items.variables, filed);
  RemoveFiledUnder(items.constants, filed);
}

void CodeItemStore::ClearCodeItems() {
  // The mutex is not recursive, so the caller must not hold the lock already.
  const Lock lock = LockWithoutLimit();
  Modify(lock) = CodeItems{};
  files_.clear();
}

void CodeItemStore::SortByName(const Lock& lock) {
  CodeItems& items = Modify(lock);
  // The spelled-out return type makes the key a reference; without it each comparison would copy
  // two strings.
  SortBy(items.functions, [](const FunctionItem& f) -> const std::string& { return f.upperName; });
  SortBy(items.types, [](const TypeItem& t) -> const std::string& { return t.name; });
  SortBy(items.labels, [](const LabelItem& l) -> const std::string& { return l.name; });
  SortBy(items.variables, [](const VariableItem& v) -> const std::string& { return v.name; });
  SortBy(items.constants, [](const VariableItem& v) -> const std::string& { return v.name; });
}

}  // namespace ordwell
