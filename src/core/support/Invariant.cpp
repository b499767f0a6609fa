/*
 * Logs broken invariants, then calls the hook, which is atomic so that threads may swap it.
 */
#include "core/support/Invariant.h"

#include <atomic>
#include <cstdio>

namespace ordwell {
namespace {

std::atomic<InvariantHook> hook{nullptr};

}  // namespace

InvariantHook SetInvariantHook(InvariantHook newHook) { return hook.exchange(newHook); }

bool InvariantBroken(const char* condition, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n", file, line, condition);
  // Flushed before the hook, which may abort the process.
  std::fflush(stderr);
  if (const InvariantHook current = hook.load()) current({condition, file, line});
  return false;
}

}  // namespace ordwell
