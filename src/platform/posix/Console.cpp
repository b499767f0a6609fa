/*
 * Turns the first SIGINT or SIGTERM into a flag that the program polls through Interrupted; a
 * second one ends the process at once.
 */
#include "platform/Console.h"

#include <signal.h>
#include <unistd.h>

namespace ordwell::platform {
namespace {

volatile sig_atomic_t interrupted = 0;

void OnInterrupt(int signal) {
  // Exits with 128 plus the signal number, so SIGINT (2) gives 130.
  if (interrupted) ::_exit(128 + signal);
  interrupted = 1;
}

}  // namespace

bool ErrorStreamIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }

void CatchInterrupts() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
}

bool Interrupted() { return interrupted != 0; }

// Writing to a closed pipe then fails with EPIPE instead of killing the process.
void UseStandardStreamsForData() { ::signal(SIGPIPE, SIG_IGN); }

}  // namespace ordwell::platform
