#pragma once
// The files of an update: the paths of its files entry, the check that they stay inside the
// installation folder, and how a program is told from other files.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// The comma-separated paths of a files entry in order, empty pieces skipped.
std::vector<std::string> SplitFilesEntry(std::string_view files);

// The first path that would reach outside the installation folder or names no file: ".." anywhere,
// a separator ('\' or '/') at the start, a drive letter, or a separator at the end. Nothing when every
// path stays inside.
std::optional<std::string> FirstPathOutsideInstallation(const std::vector<std::string>& paths);

// The folders and the file name of a path of a files entry ('\' or '/' between them).
std::vector<std::string> PathParts(std::string_view path);

// A program or library by its content, whatever its name: an ELF image, a Windows image ("MZ") or a
// script ("#!"). A file that cannot be read counts as one, so that it still has to pass the signature check.
bool IsProgramFile(const std::string& path);

}  // namespace ordwell
