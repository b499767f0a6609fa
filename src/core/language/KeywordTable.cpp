#include "core/language/KeywordTable.h"

#include <algorithm>

#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

// The second letters that divide the letter buckets A to Z.
constexpr std::array<char, 26> kSplitLetters = {'N', 'I', 'L', 'E', 'N', 'I', 'E', 'I', 'N', 'O', 'E', 'M', 'A',
                                                'E', 'B', 'I', 'E', 'E', 'E', 'I', 'N', 'E', 'R', ' ', ' ', 'O'};

// Room reserved before loading: the expected size of each bucket, A to Z and then the others.
constexpr std::array<std::size_t, 27> kExpectedSizes = {60, 40, 90, 60, 30,  60, 70, 25, 20, 30, 5,  90, 100, 40,
                                                        40, 70, 5,  70, 300, 50, 20, 10, 40, 10, 10, 10, 10};

struct CharTables {
  std::array<char16_t, 256> foldedUnit{};  // the 16-bit value of a byte after upper-casing
  std::array<bool, 256> gathers{};         // letters, digits, blank, '#', '$', '_'
  CharTables() {
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
      foldedUnit[static_cast<std::size_t>(b)] = Cp1252CodeUnit(upper);
      gathers[static_cast<std::size_t>(b)] =
          (upper >= 'A' && upper <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '#' || c == '$' || c == '_';
    }
  }
};
const CharTables kChars;

char16_t Unit(char c) { return kChars.foldedUnit[static_cast<unsigned char>(c)]; }

// Compares a keyword (already upper case) with a stretch of text taken in upper case.
int CompareWithText(std::string_view keyword, std::string_view text) {
  const std::size_t common = std::min(keyword.size(), text.size());
  for (std::size_t i = 0; i < common; ++i) {
    const char16_t a = Unit(keyword[i]);
    const char16_t b = Unit(text[i]);
    if (a != b) return a < b ? -1 : 1;
  }
  if (keyword.size() == text.size()) return 0;
  return keyword.size() < text.size() ? -1 : 1;
}

bool FollowsKeyword(char c) { return c == '\n' || c == ' ' || c == '(' || c == ':'; }

char16_t SecondUnit(const KeywordEntry& entry) { return entry.keyword.size() > 1 ? Unit(entry.keyword[1]) : 0; }

}  // namespace

bool KeywordBefore(const KeywordEntry& a, const KeywordEntry& b) { return CompareWithText(a.keyword, b.keyword) > 0; }

std::size_t KeywordTable::BucketOf(char upperFirst) {
  return (upperFirst >= 'A' && upperFirst <= 'Z') ? static_cast<std::size_t>(upperFirst - 'A') : kOtherBucket;
}

void KeywordTable::Reserve() {
  for (std::size_t i = 0; i < kBucketCount; ++i) buckets_[i].reserve(kExpectedSizes[i]);
}

void KeywordTable::Append(KeywordEntry entry) {
  entry.keyword = ToUpperAscii(entry.keyword);
  // A keyword without characters could never be matched and has no bucket.
  if (entry.keyword.empty()) return;
  matchWidth_ = std::max(matchWidth_, entry.length() + 1);
  buckets_[BucketOf(entry.keyword[0])].push_back(std::move(entry));
}

void KeywordTable::FinishLoading() {
  for (std::size_t i = 0; i < 26; ++i) {
    auto& bucket = buckets_[i];
    // The cache is written in order; a file edited by hand is put in order rather than half-searched.
    if (!std::is_sorted(bucket.begin(), bucket.end(), KeywordBefore))
      std::stable_sort(bucket.begin(), bucket.end(), KeywordBefore);
    const char16_t splitLetter = static_cast<char16_t>(kSplitLetters[i]);
    const auto split = std::partition_point(bucket.begin(), bucket.end(),
                                            [&](const KeywordEntry& e) { return SecondUnit(e) > splitLetter; });
    split_[i] = static_cast<std::size_t>(split - bucket.begin());
  }
  auto& other = buckets_[kOtherBucket];
  if (!std::is_sorted(other.begin(), other.end(), KeywordBefore))
    std::stable_sort(other.begin(), other.end(), KeywordBefore);
}

KeywordTable KeywordTable::FromEntries(std::vector<KeywordEntry> entries) {
  std::stable_sort(entries.begin(), entries.end(), KeywordBefore);
  KeywordTable table;
  table.Reserve();
  for (auto& entry : entries) table.Append(std::move(entry));
  table.FinishLoading();
  return table;
}

std::span<const KeywordEntry> KeywordTable::KeywordBucket(char upperFirst) const {
  return buckets_[BucketOf(upperFirst)];
}

std::size_t KeywordTable::SplitIndex(char upperLetter) const {
  const std::size_t bucket = BucketOf(upperLetter);
  return bucket == kOtherBucket ? 0 : split_[bucket];
}

std::size_t KeywordTable::size() const {
  std::size_t total = 0;
  for (const auto& bucket : buckets_) total += bucket.size();
  return total;
}

std::size_t KeywordTable::GatheredLength(std::string_view text, std::size_t start, std::size_t end) const {
  std::size_t limit = std::min(end, text.size());
  if (matchWidth_ > 0 && start + matchWidth_ < limit) limit = start + matchWidth_;
  std::size_t pos = start;
  while (pos < limit) {
    if (!kChars.gathers[static_cast<unsigned char>(text[pos++])]) break;
  }
  return pos > start ? pos - start : 0;
}

std::optional<KeywordMatch> KeywordTable::MatchKeyword(std::string_view text, std::size_t start, std::size_t end,
                                                       char first, char second) const {
  end = std::min(end, text.size());
  const std::size_t gathered = GatheredLength(text, start, end);
  if (gathered < 2) return std::nullopt;

  const std::size_t bucketIndex = BucketOf(first);
  std::span<const KeywordEntry> range = buckets_[bucketIndex];
  if (bucketIndex != kOtherBucket && second != 0) {
    const std::size_t split = split_[bucketIndex];
    range =
        Unit(second) > static_cast<char16_t>(kSplitLetters[bucketIndex]) ? range.first(split) : range.subspan(split);
  }
  if (range.empty()) return std::nullopt;

  // The first entry in table order that matches is the longest, because longer keywords precede
  // their prefixes: try the lengths after which the keyword may end, longest first, and look each
  // one up in the sorted range. A keyword of one character never matches.
  for (std::size_t n = gathered; n >= 2; --n) {
    const bool mayEnd = n == gathered ? start + n == end : FollowsKeyword(text[start + n]);
    if (!mayEnd) continue;
    const std::string_view candidate = text.substr(start, n);
    const auto found = std::partition_point(
        range.begin(), range.end(), [&](const KeywordEntry& e) { return CompareWithText(e.keyword, candidate) > 0; });
    if (found != range.end() && CompareWithText(found->keyword, candidate) == 0)
      return KeywordMatch{&*found, start + n - 1};
  }
  return std::nullopt;
}

}  // namespace ordwell
