#pragma once
// Finds a search text in 8-bit (Windows-1252) text, with or without regard to case. The one
// matcher behind find and replace in a document and find in files.
#include <cstddef>
#include <string>
#include <string_view>

namespace ordwell {

class TextMatcher {
 public:
  static constexpr std::size_t npos = std::string_view::npos;

  TextMatcher(std::string_view needle, bool matchCase);

  std::size_t size() const { return needle_.size(); }
  bool empty() const { return needle_.empty(); }

  // The first occurrence that begins at or after from and ends at or before end; npos when none
  // (also for an empty needle).
  std::size_t Next(std::string_view text, std::size_t from, std::size_t end) const;
  // The last occurrence that begins at or after begin and ends at or before end; npos when none.
  std::size_t Previous(std::string_view text, std::size_t begin, std::size_t end) const;
  // Whether the needle occurs at text[at]; at + size() must not pass the end of text.
  bool MatchesAt(std::string_view text, std::size_t at) const;

 private:
  std::string needle_;  // case-folded unless matchCase_
  bool matchCase_;
  // Candidates are found by the byte of the needle that is rarest in source text, in both its case
  // forms (equal when it has only one), with the library's fast byte search.
  std::size_t anchor_ = 0;
  char anchorLower_ = 0;
  char anchorUpper_ = 0;
};

}  // namespace ordwell
