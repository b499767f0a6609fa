#pragma once
// The search for the next of a few bytes, sixteen bytes at a time where the processor allows: the
// scans of source text pass over long runs of characters that need no look.
#include <bit>
#include <cstddef>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ordwell {

// The first position at or after from whose byte is one of Bytes, or text.size() when there is none.
template <char... Bytes>
[[gnu::always_inline]] inline std::size_t FindFirstOf(std::string_view text, std::size_t from) {
  const char* const data = text.data();
  const std::size_t size = text.size();
  std::size_t i = from;
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(Bytes)))), ...);
    if (const int mask = _mm_movemask_epi8(hits))
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
  }
#endif
  for (; i < size; ++i)
    if (((data[i] == Bytes) || ...)) return i;
  return size;
}

}  // namespace ordwell
