#pragma once
// Where the text of a statement needs a look: the scan passes over all other characters, counting
// brackets, sixty-four at a time, and the marks of many blocks are found in one go.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ordwell {

// The marks of sixty-four bytes of text: bit k stands for the byte at the block's start + k.
struct MarkBlock {
  // Line ends, quotes, "/", backquotes, colons, the invalid "@", "{" and "}", and an M of either
  // case followed by a blank (where "REM " may end).
  std::uint64_t stops = 0;
  std::uint64_t opens = 0;   // "("
  std::uint64_t closes = 0;  // ")"
  bool operator==(const MarkBlock&) const = default;
};

constexpr std::size_t kMarkBlockBytes = 64;

// Marks count blocks of text, the first beginning at at, with the widest instructions the processor
// has. Blocks past the end of the text have no marks.
void MarkBlocks(std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count);

// Each way of marking, so that tests can hold the vector ones to the byte-by-byte one.
enum class MarkMethod { Bytewise, Sse2, Avx2 };
bool CanMarkWith(MarkMethod method);
void MarkBlocksWith(MarkMethod method, std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count);

}  // namespace ordwell
