#pragma once
// Where the text of a statement needs a look: the scan passes over all other characters, counting
// brackets, many at a time, and the marks of many blocks of text are found in one go.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/support/Processor.h"

namespace ordwell {

// The marks of sixty-four bytes of text: in each, bit k stands for the byte at the block's start + k.
struct MarkBlock {
  std::uint64_t lineEnds = 0;  // line feeds and carriage returns
  std::uint64_t quotes = 0;
  std::uint64_t colons = 0;
  // A "/" that follows another (where "//" begins a remark), backquotes, the invalid "@", "{" and
  // "}", and an M of either case followed by a blank (where "REM " may end).
  std::uint64_t others = 0;
  std::uint64_t stops = 0;   // all four above
  std::uint64_t opens = 0;   // "("
  std::uint64_t closes = 0;  // ")"
  std::uint64_t blanks = 0;  // spaces and tabs
  bool operator==(const MarkBlock&) const = default;
};

constexpr std::size_t kMarkBlockBytes = 64;

// Marks count blocks of text, the first beginning at at, with the widest instructions the processor
// has. Blocks past the end of the text have no marks.
void MarkBlocks(std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count);

// Marking with the given method, so that tests can hold the vector ones to the byte-by-byte one.
void MarkBlocksWith(VectorMethod method, std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count);

}  // namespace ordwell
