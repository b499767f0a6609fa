#pragma once
// The executables the stand-in writes: a copy of this program with the translated program appended
// and a trailer that marks it. Started, such a copy runs the program instead of compiling.
#include <functional>
#include <string>

#include "SourceCheck.h"

namespace qxpc {

// Writes the executable: this program's own file, the program, the trailer. progress(done, total)
// follows the writing. False with a reason on failure.
bool WriteProgramImage(const std::string& path, const Program& program, const std::function<void(double)>& progress,
                       std::string& error);

// The program carried by the running executable, when it carries one.
bool LoadOwnProgram(Program& program);

// Runs the program: prints its PRINT texts in order, stops at END, and reports the first run-time
// error on standard error as "ERROR: " + text ending in the build-source line (from 1). The break
// marks of debug builds are announced on standard error. Returns the exit status.
int RunProgram(const Program& program);

}  // namespace qxpc
