#include "platform/Memory.h"

#if __has_include(<malloc.h>)
#include <malloc.h>
#endif

namespace ordwell::platform {

void ReturnLargeBlocksWhenFreed() {
#if defined(M_MMAP_THRESHOLD)
  // A fixed threshold: the allocator's own one rises after each large block is freed, and from then on
  // blocks of that size come from the heap and stay there.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

void ReturnFreedMemory() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace ordwell::platform
