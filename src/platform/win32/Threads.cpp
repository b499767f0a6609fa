#include "platform/Threads.h"

#include <windows.h>

namespace ordwell::platform {

void LowerCurrentThreadPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST); }

}  // namespace ordwell::platform
