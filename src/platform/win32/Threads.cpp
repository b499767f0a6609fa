/*
 * Lowers the calling thread's priority and counts the processors this process may run on.
 */
#include "platform/Threads.h"

#include <windows.h>

#include <bit>

namespace ordwell::platform {

void LowerCurrentThreadPriority() { ::SetThreadPriority(::GetCurrentThread(), THREAD_PRIORITY_LOWEST); }

unsigned UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  // One bit per processor: a mask of 0x0F gives 4. An empty mask falls through to the system's
  // count.
  if (::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) && process != 0)
    return static_cast<unsigned>(std::popcount(static_cast<unsigned long long>(process)));
  SYSTEM_INFO info;
  ::GetSystemInfo(&info);
  return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

}  // namespace ordwell::platform
