#pragma once
// The process's file mode creation mask, for the modes of files the program creates itself.
#include <sys/types.h>

namespace ordwell::platform {

// The mask, read without changing it: setting it to read it back would give a file that another
// thread creates in between the wrong permissions. The kernel reports it in the process's status;
// only where it does not is the mask set and put back.
mode_t CurrentUmask();

}  // namespace ordwell::platform
