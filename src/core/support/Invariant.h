#pragma once
// Checks of what our own code guarantees, as opposed to outside input (which gets a message). A
// broken invariant is logged with its place and the hook runs: the tests set one that aborts, so
// the fault shows where it happens; the product sets none, and the caller steps back so that the
// user keeps working.

namespace ordwell {

struct InvariantBreak {
  const char* condition;
  const char* file;
  int line;
};
using InvariantHook = void (*)(const InvariantBreak& broken);

// Sets the hook that runs after the log line and returns the previous one; null: the log alone.
InvariantHook SetInvariantHook(InvariantHook hook);

// Logs the break to the standard error stream, runs the hook, and returns false.
bool InvariantBroken(const char* condition, const char* file, int line);

}  // namespace ordwell

// True when condition holds; otherwise reports the break and is false:
//   if (!ORDWELL_INVARIANT(index < size)) return;
#define ORDWELL_INVARIANT(condition) \
  (static_cast<bool>(condition) || ::ordwell::InvariantBroken(#condition, __FILE__, __LINE__))
