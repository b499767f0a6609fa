/*
 * Sets up the console: escape sequences on the error stream, binary standard streams, and a flag
 * raised by interrupts that the program polls.
 */
#include "platform/Console.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <atomic>

namespace ordwell::platform {
namespace {

std::atomic<bool> interrupted{false};

// Runs on a thread of its own that the system starts for each event.
BOOL WINAPI OnConsoleEvent(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  // The first event only sets the flag; a second one, when the program has not ended by then, ends
  // it at once.
  if (interrupted.exchange(true)) ::ExitProcess(130);
  return TRUE;
}

}  // namespace

bool ErrorStreamIsTerminal() {
  const HANDLE errors = ::GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  // The first call fails for a file or a pipe, the second for a console that knows no escape
  // sequences.
  return ::GetConsoleMode(errors, &mode) && ::SetConsoleMode(errors, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
}

void CatchInterrupts() { ::SetConsoleCtrlHandler(OnConsoleEvent, TRUE); }

bool Interrupted() { return interrupted; }

void UseStandardStreamsForData() {
  ::_setmode(::_fileno(stdin), _O_BINARY);
  ::_setmode(::_fileno(stdout), _O_BINARY);
}

}  // namespace ordwell::platform
