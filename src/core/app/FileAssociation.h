#pragma once
// What the desktop needs to open project and source files with Ordwell: a shared-mime-info package
// that names the two file types and a desktop entry that runs the program on a file.
#include <string>

namespace ordwell {

inline constexpr const char* kSourceMimeType = "text/x-qubrix-source";
inline constexpr const char* kProjectMimeType = "application/x-qubrix-project";
// The program's name on the desktop: its desktop entry, icon and software-centre entry.
inline constexpr const char* kApplicationId = "org.ordwell.Ordwell";
inline constexpr const char* kDesktopEntryName = "org.ordwell.Ordwell.desktop";
inline constexpr const char* kMimePackageName = "ordwell-qubrix.xml";

std::string MimePackageText();
// The entry runs programPath (a full path, or a name looked up in PATH) with the file as its one argument.
std::string DesktopEntryText(const std::string& programPath);
// programPath quoted for a desktop entry's Exec key.
std::string QuoteForExec(const std::string& programPath);

}  // namespace ordwell
