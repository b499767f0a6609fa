#pragma once
// The dialect's commands in memory: 27 buckets by first character, each in descending keyword
// order, so that a lookup looks at a part of one bucket and the longest command wins.
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// One command. Texts are 8-bit (Windows-1252) bytes as the keyword file has them.
struct KeywordEntry {
  std::string keyword;   // upper case; may hold blanks (multi-word commands); never "="
  std::string syntax;    // shown after the keyword in the command help; may be empty
  std::string helpPage;  // relative to the help folder, '\' separated as written; "main.htm" by default

  std::size_t length() const { return keyword.size(); }
  bool operator==(const KeywordEntry&) const = default;
};

inline constexpr const char* kMainHelpPage = "main.htm";

// Descending keyword order: code unit by code unit on the 16-bit character values, no case folding.
// Of two keywords where one is a prefix of the other, the longer comes first.
bool KeywordBefore(const KeywordEntry& a, const KeywordEntry& b);

struct KeywordMatch {
  const KeywordEntry* entry;
  std::size_t lastOffset;  // offset of the keyword's last character in the text
};

class KeywordTable {
 public:
  static constexpr std::size_t kBucketCount = 27;
  static constexpr std::size_t kOtherBucket = 26;  // every first character that is not a letter
  static std::size_t BucketOf(char upperFirst);

  // Loading, in the cache's order (descending): Reserve, Append each entry, then FinishLoading.
  void Reserve();
  void Append(KeywordEntry entry);
  void FinishLoading();
  // Builds a loaded table from entries in any order.
  static KeywordTable FromEntries(std::vector<KeywordEntry> entries);

  // The entries whose keyword begins with upperFirst's bucket, in table order.
  std::span<const KeywordEntry> KeywordBucket(char upperFirst) const;

  // The longest keyword that begins at start of text and is followed by a line feed, a blank, "("
  // or ":" or reaches end (the end of the region to scan). first and second are the word's first
  // two characters in upper case, second 0 for a word of one character.
  std::optional<KeywordMatch> MatchKeyword(std::string_view text, std::size_t start, std::size_t end, char first,
                                           char second) const;

  // How many characters a match looks at from start: the run of letters, digits, blanks, "#", "$"
  // and "_" plus the character that ends it, at most the match width and never past end.
  std::size_t GatheredLength(std::string_view text, std::size_t start, std::size_t end) const;

  // Length of the longest keyword plus one; 0 while unset (no keywords), which limits nothing.
  std::size_t MatchWidth() const { return matchWidth_; }
  // Position in the letter's bucket of the first entry whose second character is at or below the
  // bucket's split letter.
  std::size_t SplitIndex(char upperLetter) const;
  std::size_t size() const;
  bool empty() const { return size() == 0; }

 private:
  std::array<std::vector<KeywordEntry>, kBucketCount> buckets_;
  std::array<std::size_t, 26> split_{};
  std::size_t matchWidth_ = 0;
};

}  // namespace ordwell
