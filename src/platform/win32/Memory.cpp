#include "platform/Memory.h"

#include <windows.h>

namespace ordwell::platform {

// The process heap already maps blocks of this size apart and unmaps them when they are freed.
void ReturnLargeBlocksWhenFreed() {}

void ReturnFreedMemory() { HeapCompact(GetProcessHeap(), 0); }

}  // namespace ordwell::platform
