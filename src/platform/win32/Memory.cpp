#include "platform/Memory.h"

namespace ordwell::platform {

// The process heap already maps blocks of this size apart and unmaps them when they are freed.
void ReturnLargeBlocksWhenFreed() {}

}  // namespace ordwell::platform
