#pragma once
// Decisions of the project explorer that do not depend on windows.
#include <string>

namespace ordwell {

// The first text of a source file the explorer creates and adds to the project.
inline constexpr const char* kIncludedSourceFileText = "Rem ***** Included Source File *****\r\n";

// Whether an open document shows the project file at fullPath. A document with a file shows it when
// the paths are the same, so two files of one name in different folders are told apart; an
// untitled document (no path) is matched by its title, "Untitled1" standing for "Untitled1.qxa".
bool DocumentShowsFile(const std::string& documentPath, const std::string& documentTitle, const std::string& fullPath);

}  // namespace ordwell
