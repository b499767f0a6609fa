#pragma once
// The console of a command-line program: whether its standard error is shown on a terminal, and Ctrl+C.
namespace ordwell::platform {

// True when standard error is a terminal that understands the cursor controls of a progress bar
// ("\r", "\033[K"); on Windows the console is asked to understand them.
bool ErrorStreamIsTerminal();

// From now on the first Ctrl+C (or request to end the program) only sets the flag that Interrupted()
// returns; a second one ends the program at once.
void CatchInterrupts();
bool Interrupted();

// Standard input and output carry bytes exactly (no line-end translation), and writing to an output
// whose reader has gone fails instead of ending the program: for a protocol spoken over them.
void UseStandardStreamsForData();

}  // namespace ordwell::platform
