#pragma once
// Registers project and source files with the desktop so that opening one starts Ordwell.
#include <string>

namespace ordwell::gui {

// Writes the desktop entry and the file types below dataHome (~/.local/share), replacing earlier
// ones, and tells the desktop's databases when their tools exist. Failures are silent.
void AssociateProjectAndSourceFiles(const std::string& programPath, const std::string& dataHome);
std::string UserDataHome();  // $XDG_DATA_HOME or ~/.local/share, ending with '/'

}  // namespace ordwell::gui
