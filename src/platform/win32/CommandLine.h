#pragma once
// Windows hands a program one command line, which the program splits into its arguments again.
#include <string>
#include <vector>

namespace ordwell::platform::win32 {

// The command line whose arguments, split by the rules of the C runtime and CommandLineToArgvW, are
// program and args exactly; the program is always quoted.
std::wstring CommandLine(const std::string& program, const std::vector<std::string>& args);

}  // namespace ordwell::platform::win32
