#pragma once
// The path rules of projects, written once for either separator: in memory paths use '/', project
// files store relative paths with '\' so that projects travel between Windows and Linux.
#include <string>
#include <string_view>

namespace ordwell {

// Everything up to and including the last separator; a path without one is its own directory.
std::string DirectoryOf(std::string_view path, char separator = '/');
// Everything after the last separator; a path without one is its own file name.
std::string FileNameOf(std::string_view path, char separator = '/');

// The file name when the path's directory is exactly projectDirectory; the rest of the path when it
// begins with projectDirectory (exact, case-sensitive); otherwise the path unchanged.
std::string RelativeToProject(std::string_view path, std::string_view projectDirectory, char separator = '/');

// Absolute: begins with a separator, or has a drive letter, ':' and a separator. A drive-relative
// name ("C:out.exe") is relative.
bool IsAbsolutePath(std::string_view path);
// A relative value gets the project directory in front; an absolute one stays.
std::string AbsoluteForm(std::string_view value, std::string_view projectDirectory);

// Separator conversion at the file boundary.
std::string ToNativeSeparators(std::string_view path);  // '\' -> '/'
std::string ToStoredSeparators(std::string_view path);  // '/' -> '\' for relative paths; absolute ones stay

// The relative path from a folder (ending with '/') to a file: "./name" inside the folder itself,
// "../" steps for files elsewhere; empty when the two share no root.
std::string RelativePath(std::string_view folder, std::string_view file);

// Folder paths end with '/'.
std::string WithTrailingSlash(std::string path);

}  // namespace ordwell
