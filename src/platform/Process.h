#pragma once
#include <string>
#include <vector>

namespace ordwell::platform {

// Starts a program detached from us (no wait); returns false when it could not be started.
bool StartDetached(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workingFolder = "");

// Finds an executable on PATH; empty when absent.
std::string FindOnPath(const std::string& name);

}  // namespace ordwell::platform
