/*
 * Turns text into bit masks, 64 bytes to a block, so that a scan can jump between the characters
 * that matter. MarkBlocksWith gives whole inner blocks to the chosen vector form and leaves the
 * text's edges to MarkBytewise. All forms must produce identical blocks, so a change to the marked
 * characters has to be made in the bytewise, SSE2, AVX2 and AVX-512 code alike. Some marks depend
 * on the byte before or after, which may lie in a neighbouring block.
 */
#include "core/analysis/StatementMarks.h"

#include <algorithm>

#include "core/analysis/Declarations.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace ordwell {
namespace {

// Holds the characters of others that count wherever they stand; those that depend on a neighbour
// are tested in MarkBytewise.
bool IsOther(char c) {
  switch (c) {
    case '`':
    case '@':
    case '{':
    case '}': return true;
    default: return false;
  }
}

// The reference for the vector forms, and the only one that copes with the edges of the text. A
// block that starts at or past the end skips the loop and comes back without marks.
MarkBlock MarkBytewise(std::string_view text, std::size_t at) {
  MarkBlock block;
  const std::size_t end = std::min(text.size(), at + kMarkBlockBytes);
  for (std::size_t i = at; i < end; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i - at);
    const char c = text[i];
    if (c == '\n' || c == '\r') block.lineEnds |= bit;
    if (c == '"') block.quotes |= bit;
    if (c == ':') block.colons |= bit;
    // Neighbours are read from the text, not the block, so a "//" split over two blocks still
    // marks bit 0 of the second. In "a//b" only index 2 is marked. An M that ends the text has no
    // blank after it and gets no mark.
    if (IsOther(c) || (c == '/' && i > 0 && text[i - 1] == '/') ||
        ((c | 0x20) == 'm' && i + 1 < text.size() && IsBlank(text[i + 1])))
      block.others |= bit;
    if (c == '(') block.opens |= bit;
    if (c == ')') block.closes |= bit;
    if (IsBlank(c)) block.blanks |= bit;
  }
  block.stops = block.lineEnds | block.quotes | block.colons | block.others;
  return block;
}

// Adds the marks of part, the sixteen or thirty-two bytes at bit shift of block.
template <class Bits>
[[gnu::always_inline]] inline void AddPart(MarkBlock& block, unsigned shift, const Bits& part) {
  // Widens before shifting, since a shift of 48 would push the bits out of a narrower type. Bit 2
  // of the part at shift 48 becomes bit 50 of the block.
  const auto put = [shift](std::uint64_t& marks, auto bits) { marks |= static_cast<std::uint64_t>(bits) << shift; };
  put(block.lineEnds, part.lineEnds);
  put(block.quotes, part.quotes);
  put(block.colons, part.colons);
  put(block.others, part.others);
  put(block.stops, part.lineEnds | part.quotes | part.colons | part.others);
  put(block.opens, part.opens);
  put(block.closes, part.closes);
  put(block.blanks, part.blanks);
}

#if defined(__SSE2__)
struct Marks16 {
  std::uint16_t lineEnds, quotes, colons, others, opens, closes, blanks;
};
// Sixteen bytes at data, and the bytes just before and after them, which must exist.
Marks16 MarkSse2(const char* data) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  // Loading the text one byte earlier and one byte later lines up each byte with its neighbours,
  // so a plain AND tests pairs such as "//".
  const __m128i preceding = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data - 1));
  const __m128i following = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 1));
  const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  const auto bits = [](__m128i hits) { return static_cast<std::uint16_t>(_mm_movemask_epi8(hits)); };
  // Setting bit 0x20 maps "M" (0x4D) to "m" (0x6D), and no other byte gives that value.
  const __m128i letterM = is(_mm_or_si128(chunk, _mm_set1_epi8(0x20)), 'm');
  const __m128i blankAfter = _mm_or_si128(is(following, ' '), is(following, '\t'));
  const __m128i others =
      _mm_or_si128(_mm_or_si128(_mm_or_si128(_mm_and_si128(is(chunk, '/'), is(preceding, '/')), is(chunk, '`')),
                                _mm_and_si128(letterM, blankAfter)),
                   _mm_or_si128(is(chunk, '@'), _mm_or_si128(is(chunk, '{'), is(chunk, '}'))));
  return {bits(_mm_or_si128(is(chunk, '\n'), is(chunk, '\r'))),
          bits(is(chunk, '"')),
          bits(is(chunk, ':')),
          bits(others),
          bits(is(chunk, '(')),
          bits(is(chunk, ')')),
          bits(_mm_or_si128(is(chunk, ' '), is(chunk, '\t')))};
}

void MarkAllSse2(const char* data, MarkBlock* blocks, std::size_t count) {
  for (std::size_t j = 0; j < count; ++j, data += kMarkBlockBytes) {
    MarkBlock block;
    // Four parts of sixteen bytes fill the block at shifts 0, 16, 32 and 48.
    for (unsigned part = 0; part < 4; ++part) AddPart(block, 16 * part, MarkSse2(data + 16 * part));
    blocks[j] = block;
  }
}
#endif

#if ORDWELL_WIDE_VECTORS
struct Marks32 {
  std::uint32_t lineEnds, quotes, colons, others, opens, closes, blanks;
};
// The instructions may be used only in functions built for them (lambdas are not), hence these.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i Is(__m256i bytes, char c) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
}
[[gnu::target("avx2"), gnu::always_inline]] inline std::uint32_t Bits(__m256i hits) {
  // The mask arrives as a signed int, negative when byte 31 is a hit. Made unsigned here, it
  // widens to 64 bits without filling the upper half with ones.
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(hits));
}
[[gnu::target("avx2"), gnu::always_inline]] inline Marks32 MarkAvx2(const char* data) {
  const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
  const __m256i preceding = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data - 1));
  const __m256i following = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 1));
  const __m256i letterM = Is(_mm256_or_si256(chunk, _mm256_set1_epi8(0x20)), 'm');
  const __m256i blankAfter = _mm256_or_si256(Is(following, ' '), Is(following, '\t'));
  const __m256i others = _mm256_or_si256(
      _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(Is(chunk, '/'), Is(preceding, '/')), Is(chunk, '`')),
                      _mm256_and_si256(letterM, blankAfter)),
      _mm256_or_si256(Is(chunk, '@'), _mm256_or_si256(Is(chunk, '{'), Is(chunk, '}'))));
  return {Bits(_mm256_or_si256(Is(chunk, '\n'), Is(chunk, '\r'))),
          Bits(Is(chunk, '"')),
          Bits(Is(chunk, ':')),
          Bits(others),
          Bits(Is(chunk, '(')),
          Bits(Is(chunk, ')')),
          Bits(_mm256_or_si256(Is(chunk, ' '), Is(chunk, '\t')))};
}

[[gnu::target("avx2")]] void MarkAllAvx2(const char* data, MarkBlock* blocks, std::size_t count) {
  for (std::size_t j = 0; j < count; ++j, data += kMarkBlockBytes) {
    MarkBlock block;
    AddPart(block, 0, MarkAvx2(data));
    AddPart(block, 32, MarkAvx2(data + 32));
    blocks[j] = block;
  }
}
#endif

#if ORDWELL_WIDE_VECTORS
// The comparison yields a 64-bit mask directly, one bit per byte, so this form needs no AddPart.
[[gnu::target("avx512bw"), gnu::always_inline]] inline std::uint64_t Is(__m512i bytes, char c) {
  return _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(c));
}

[[gnu::target("avx512bw")]] void MarkAllAvx512(const char* data, MarkBlock* blocks, std::size_t count) {
  for (std::size_t j = 0; j < count; ++j, data += kMarkBlockBytes) {
    const __m512i chunk = _mm512_loadu_si512(data);
    const __m512i preceding = _mm512_loadu_si512(data - 1);
    const __m512i following = _mm512_loadu_si512(data + 1);
    MarkBlock& block = blocks[j];
    block.lineEnds = Is(chunk, '\n') | Is(chunk, '\r');
    block.quotes = Is(chunk, '"');
    block.colons = Is(chunk, ':');
    block.others =
        (Is(chunk, '/') & Is(preceding, '/')) | Is(chunk, '`') | Is(chunk, '@') | Is(chunk, '{') | Is(chunk, '}') |
        (Is(_mm512_or_si512(chunk, _mm512_set1_epi8(0x20)), 'm') & (Is(following, ' ') | Is(following, '\t')));
    block.stops = block.lineEnds | block.quotes | block.colons | block.others;
    block.opens = Is(chunk, '(');
    block.closes = Is(chunk, ')');
    block.blanks = Is(chunk, ' ') | Is(chunk, '\t');
  }
}
#endif

}  // namespace

// Fills all count blocks whichever method is asked for: a method that is not compiled in advances
// nothing, and the bytewise loop at the end does its share.
void MarkBlocksWith(VectorMethod method, std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count) {
  // The vector forms take whole blocks with a byte of text before them and one after them.
  std::size_t done = 0;
  // The first block of the text has no byte before it, which the vector forms would read.
  if (at == 0 && count > 0) blocks[done++] = MarkBytewise(text, 0);
  const std::size_t from = at + done * kMarkBlockBytes;
  // The 1 taken off keeps a byte after the last vector block. With at 0 and 129 bytes, from is 64
  // and (129 - 64 - 1) / 64 gives one block; with 128 bytes it gives none, and the bytewise loop
  // takes that block.
  const std::size_t whole = from < text.size() ? std::min(count - done, (text.size() - from - 1) / kMarkBlockBytes) : 0;
  switch (method) {
    case VectorMethod::Bytewise: break;
    case VectorMethod::Sse2:
#if defined(__SSE2__)
      MarkAllSse2(text.data() + from, blocks + done, whole);
      done += whole;
#endif
      break;
    case VectorMethod::Avx2:
#if ORDWELL_WIDE_VECTORS
      MarkAllAvx2(text.data() + from, blocks + done, whole);
      done += whole;
#endif
      break;
    case VectorMethod::Avx512:
#if ORDWELL_WIDE_VECTORS
      MarkAllAvx512(text.data() + from, blocks + done, whole);
      done += whole;
#endif
      break;
  }
  // Takes what is left: the tail of the text and blocks beyond its end, which must still be
  // overwritten with empty marks.
  for (; done < count; ++done) blocks[done] = MarkBytewise(text, at + done * kMarkBlockBytes);
}

void MarkBlocks(std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count) {
  // Chosen once, at the first call; the language makes this initialisation sound when several
  // workers arrive together.
  static const VectorMethod widest = WidestVectors(VectorMethod::Avx512);
  MarkBlocksWith(widest, text, at, blocks, count);
}

}  // namespace ordwell
