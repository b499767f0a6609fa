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
  bool CandidateAt(std::string_view text, std::size_t at) const;

  std::string needle_;  // case-folded unless matchCase_
  bool matchCase_;
  // Two bytes of the needle, the rarest in source text, pick candidates sixteen positions at a
  // time before the whole needle is compared; each takes both its cases at once.
  struct Anchor {
    std::size_t offset = 0;
    unsigned char mask = 0;   // 0x20 when the byte's two cases differ only in that bit
    unsigned char value = 0;  // what a text byte, masked, must be
    bool Matches(char c) const { return (static_cast<unsigned char>(c) | mask) == value; }
  };
  Anchor first_;
  Anchor second_;
  bool anchored_ = false;  // false when no byte of the needle can serve (only a few odd letters)
};

}  // namespace ordwell
