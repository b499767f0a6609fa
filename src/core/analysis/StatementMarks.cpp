#include "core/analysis/StatementMarks.h"

#include <algorithm>

#include "core/analysis/Declarations.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif
// The 256-bit form is chosen when the running processor has it, whatever the build's baseline.
#if defined(__GNUC__) && defined(__x86_64__)
#define ORDWELL_MARKS_AVX2 1
#endif

namespace ordwell {
namespace {

bool IsStop(char c) {
  switch (c) {
    case '\n':
    case '\r':
    case '"':
    case '/':
    case '`':
    case ':':
    case '@':
    case '{':
    case '}': return true;
    default: return false;
  }
}

MarkBlock MarkBytewise(std::string_view text, std::size_t at) {
  MarkBlock block;
  const std::size_t end = std::min(text.size(), at + kMarkBlockBytes);
  for (std::size_t i = at; i < end; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << (i - at);
    const char c = text[i];
    if (c == '(') {
      block.opens |= bit;
    } else if (c == ')') {
      block.closes |= bit;
    } else if (IsStop(c) || ((c | 0x20) == 'm' && i + 1 < text.size() && IsBlank(text[i + 1]))) {
      block.stops |= bit;
    }
  }
  return block;
}

#if defined(__SSE2__)
// Sixteen bytes at data, and the byte after them, which must exist.
struct Marks16 {
  unsigned stops, opens, closes;
};
Marks16 MarkSse2(const char* data) {
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
  const __m128i following = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 1));
  const auto is = [](__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
  const auto any = [](auto... hits) {
    __m128i all = _mm_setzero_si128();
    ((all = _mm_or_si128(all, hits)), ...);
    return all;
  };
  const __m128i letterM = is(_mm_or_si128(chunk, _mm_set1_epi8(0x20)), 'm');
  const __m128i blankAfter = _mm_or_si128(is(following, ' '), is(following, '\t'));
  const __m128i stops =
      any(is(chunk, '\n'), is(chunk, '\r'), is(chunk, '"'), is(chunk, '/'), is(chunk, '`'), is(chunk, ':'),
          is(chunk, '@'), is(chunk, '{'), is(chunk, '}'), _mm_and_si128(letterM, blankAfter));
  return {static_cast<unsigned>(_mm_movemask_epi8(stops)), static_cast<unsigned>(_mm_movemask_epi8(is(chunk, '('))),
          static_cast<unsigned>(_mm_movemask_epi8(is(chunk, ')')))};
}

void MarkAllSse2(const char* data, MarkBlock* blocks, std::size_t count) {
  for (std::size_t j = 0; j < count; ++j, data += kMarkBlockBytes) {
    MarkBlock block;
    for (unsigned part = 0; part < 4; ++part) {
      const Marks16 marks = MarkSse2(data + 16 * part);
      block.stops |= std::uint64_t{marks.stops} << (16 * part);
      block.opens |= std::uint64_t{marks.opens} << (16 * part);
      block.closes |= std::uint64_t{marks.closes} << (16 * part);
    }
    blocks[j] = block;
  }
}
#endif

#if ORDWELL_MARKS_AVX2
[[gnu::target("avx2")]] void MarkAllAvx2(const char* data, MarkBlock* blocks, std::size_t count) {
  const __m256i lineFeed = _mm256_set1_epi8('\n'), carriageReturn = _mm256_set1_epi8('\r'),
                quote = _mm256_set1_epi8('"'), slash = _mm256_set1_epi8('/'), backquote = _mm256_set1_epi8('`'),
                colon = _mm256_set1_epi8(':'), at = _mm256_set1_epi8('@'), braceOpen = _mm256_set1_epi8('{'),
                braceClose = _mm256_set1_epi8('}'), space = _mm256_set1_epi8(' '), tab = _mm256_set1_epi8('\t'),
                caseBit = _mm256_set1_epi8(0x20), letterM = _mm256_set1_epi8('m'), open = _mm256_set1_epi8('('),
                close = _mm256_set1_epi8(')');
  for (std::size_t j = 0; j < count; ++j) {
    MarkBlock block;
    for (unsigned half = 0; half < 2; ++half, data += 32) {
      const __m256i chunk = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data));
      const __m256i following = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + 1));
      const __m256i remEnd =
          _mm256_and_si256(_mm256_cmpeq_epi8(_mm256_or_si256(chunk, caseBit), letterM),
                           _mm256_or_si256(_mm256_cmpeq_epi8(following, space), _mm256_cmpeq_epi8(following, tab)));
      const __m256i lineEnds =
          _mm256_or_si256(_mm256_cmpeq_epi8(chunk, lineFeed), _mm256_cmpeq_epi8(chunk, carriageReturn));
      const __m256i markers =
          _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(chunk, quote), _mm256_cmpeq_epi8(chunk, slash)),
                          _mm256_or_si256(_mm256_cmpeq_epi8(chunk, backquote), _mm256_cmpeq_epi8(chunk, colon)));
      const __m256i invalid =
          _mm256_or_si256(_mm256_cmpeq_epi8(chunk, at),
                          _mm256_or_si256(_mm256_cmpeq_epi8(chunk, braceOpen), _mm256_cmpeq_epi8(chunk, braceClose)));
      const __m256i stops = _mm256_or_si256(_mm256_or_si256(remEnd, lineEnds), _mm256_or_si256(markers, invalid));
      const unsigned shift = 32 * half;
      block.stops |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(stops))} << shift;
      block.opens |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, open)))}
                     << shift;
      block.closes |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, close)))}
                      << shift;
    }
    blocks[j] = block;
  }
}
#endif

MarkMethod WidestMethod() {
  static const MarkMethod widest = CanMarkWith(MarkMethod::Avx2)   ? MarkMethod::Avx2
                                   : CanMarkWith(MarkMethod::Sse2) ? MarkMethod::Sse2
                                                                   : MarkMethod::Bytewise;
  return widest;
}

}  // namespace

bool CanMarkWith(MarkMethod method) {
  switch (method) {
    case MarkMethod::Bytewise: return true;
    case MarkMethod::Sse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case MarkMethod::Avx2:
#if ORDWELL_MARKS_AVX2
      __builtin_cpu_init();
      return __builtin_cpu_supports("avx2");
#else
      return false;
#endif
  }
  return false;
}

void MarkBlocksWith(MarkMethod method, std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count) {
  // The vector forms take whole blocks followed by one more byte of text.
  const std::size_t whole = at < text.size() ? std::min(count, (text.size() - at - 1) / kMarkBlockBytes) : 0;
  std::size_t done = 0;
  switch (method) {
    case MarkMethod::Bytewise: break;
    case MarkMethod::Sse2:
#if defined(__SSE2__)
      MarkAllSse2(text.data() + at, blocks, whole);
      done = whole;
#endif
      break;
    case MarkMethod::Avx2:
#if ORDWELL_MARKS_AVX2
      MarkAllAvx2(text.data() + at, blocks, whole);
      done = whole;
#endif
      break;
  }
  for (; done < count; ++done) blocks[done] = MarkBytewise(text, at + done * kMarkBlockBytes);
}

void MarkBlocks(std::string_view text, std::size_t at, MarkBlock* blocks, std::size_t count) {
  MarkBlocksWith(WidestMethod(), text, at, blocks, count);
}

}  // namespace ordwell
