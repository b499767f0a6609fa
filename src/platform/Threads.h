#pragma once
// Scheduling of the program's own worker threads.

namespace ordwell::platform {

// Gives the calling thread the lowest scheduling priority the system allows; best effort, a refusal
// leaves it unchanged. Background work such as the code analysis must never slow down typing.
void LowerCurrentThreadPriority();

// How many processors this process may run on (at least 1): fewer than the machine has when it is
// bound to some of them.
unsigned UsableProcessors();

}  // namespace ordwell::platform
