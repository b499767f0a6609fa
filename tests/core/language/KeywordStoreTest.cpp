/*
 * Checks that keywords can be matched while another thread replaces the store's table. The main
 * thread takes a table with Current() and does a whole round of lookups on it, while the builder
 * thread passes 200 new ones to Replace(). All entries of one table carry the same syntax text, so
 * a mix of two tables would show as a match whose syntax differs from that of the first entry.
 */
#include "core/language/KeywordStore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace ordwell {
namespace {

KeywordTable TableOf(const std::string& syntax, int count) {
  std::vector<KeywordEntry> entries;
  for (int i = 0; i < count; ++i) entries.push_back({"CMD" + std::to_string(i), syntax, "main.htm"});
  return KeywordTable::FromEntries(std::move(entries));
}

TEST(KeywordStoreThreads, LookupsSeeWholeTablesWhileTheyAreReplaced) {
  KeywordStore store;
  store.Replace(TableOf("old", 300));
  std::atomic<bool> done{false};
  std::thread builder([&] {
    for (int round = 0; round < 200; ++round) store.Replace(TableOf(round % 2 ? "odd" : "even", 300));
    done = true;
  });
  while (!done) {
    // One table per paint: every word of the paint is matched against the same, complete table.
    const std::shared_ptr<const KeywordTable> table = store.Current();
    ASSERT_EQ(table->size(), 300u);
    const std::string syntax = table->KeywordBucket('C').front().syntax;
    // A blank, a bracket and the end of the text each end a keyword.
    for (const char* text : {"cmd0 ", "cmd150(", "cmd299"}) {
      const auto match = table->MatchKeyword(text, 0, std::strlen(text), 'C', 'M');
      ASSERT_TRUE(match) << text;
      EXPECT_EQ(match->entry->syntax, syntax);
    }
  }
  builder.join();
  store.ClearKeywords();
  EXPECT_TRUE(store.Current()->empty());
}

}  // namespace
}  // namespace ordwell
