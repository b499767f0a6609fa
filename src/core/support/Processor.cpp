/*
 * Answers which vector method can run, combining what the build allows with what the processor
 * reports.
 */
#include "core/support/Processor.h"

namespace ordwell {
namespace {

#if defined(__GNUC__) && defined(__x86_64__)
// The init call makes the query valid even before constructors have run. Each caller passes its
// own lambda because __builtin_cpu_supports accepts only a string literal.
bool ProcessorSupports(bool (*ask)()) {
  __builtin_cpu_init();
  return ask();
}
#endif

}  // namespace

bool CanUseVectors(VectorMethod method) {
  switch (method) {
    case VectorMethod::Bytewise: return true;
    case VectorMethod::Sse2:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case VectorMethod::Avx2:
#if ORDWELL_WIDE_VECTORS
      return ProcessorSupports([] { return __builtin_cpu_supports("avx2") != 0; });
#else
      return false;
#endif
    case VectorMethod::Avx512:
#if ORDWELL_WIDE_VECTORS
      return ProcessorSupports([] { return __builtin_cpu_supports("avx512bw") != 0; });
#else
      return false;
#endif
  }
  return false;
}

VectorMethod WidestVectors(VectorMethod widest) {
  // Relies on the enum being consecutive and ordered by width: from Avx512 without support it
  // tries Avx2, then Sse2.
  for (VectorMethod method = widest; method != VectorMethod::Bytewise;
       method = static_cast<VectorMethod>(static_cast<int>(method) - 1))
    if (CanUseVectors(method)) return method;
  return VectorMethod::Bytewise;
}

bool HasBitCountInstruction() {
#if defined(__GNUC__) && defined(__x86_64__)
  return ProcessorSupports([] { return __builtin_cpu_supports("popcnt") != 0; });
#else
  return false;
#endif
}

}  // namespace ordwell
