#pragma once
// What the running processor offers beyond the x86-64 baseline the build assumes: the scans of
// source text choose their widest byte comparisons once, at run time.
#include <cstdint>

// 256- and 512-bit registers only where the compiler keeps them aligned when it spills them to the
// stack: on Windows it may not.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(_WIN32)
#define ORDWELL_WIDE_VECTORS 1
#endif

namespace ordwell {

// Ways of comparing many bytes at once, narrowest first; Bytewise compares one byte at a time.
enum class VectorMethod { Bytewise, Sse2, Avx2, Avx512 };

// Whether this build on this processor can use method.
bool CanUseVectors(VectorMethod method);

// The widest method this build on this processor can use, up to widest.
VectorMethod WidestVectors(VectorMethod widest);

// Whether the processor counts the bits set in a word with one instruction.
bool HasBitCountInstruction();

// The bits set, added up in place: without the processor's instruction, the library's function
// would be called for every word.
constexpr int CountBitsInPlace(std::uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555u;
  bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
  bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((bits * 0x0101010101010101u) >> 56);
}

}  // namespace ordwell
