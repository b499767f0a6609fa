#include "platform/Threads.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace ordwell::platform {

void LowerCurrentThreadPriority() {
  // On Linux the nice value belongs to the thread, so this leaves the rest of the process alone.
  const auto thread = static_cast<id_t>(::syscall(SYS_gettid));
  ::setpriority(PRIO_PROCESS, thread, 19);
}

}  // namespace ordwell::platform
