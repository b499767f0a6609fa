/*
 * Handles paths purely as text and never asks the disk, so "." and ".." are not resolved and
 * letter case counts. Folders carry their trailing separator, which makes joining a plain
 * concatenation: AbsoluteForm and RelativeToProject undo each other for a file below the project
 * directory.
 */
#include "core/project/ProjectPaths.h"

#include <algorithm>

namespace ordwell {

std::string DirectoryOf(std::string_view path, char separator) {
  const auto last = path.rfind(separator);
  if (last == std::string_view::npos) return std::string(path);
  return std::string(path.substr(0, last + 1));
}

std::string FileNameOf(std::string_view path, char separator) {
  const auto last = path.rfind(separator);
  if (last == std::string_view::npos) return std::string(path);
  return std::string(path.substr(last + 1));
}

std::string RelativeToProject(std::string_view path, std::string_view projectDirectory, char separator) {
  if (DirectoryOf(path, separator) == projectDirectory) return FileNameOf(path, separator);
  // For /p/ this turns /p/src/a.qxa into src/a.qxa. The directory has to end with a separator:
  // /p/game would also match /p/game2/a.qxa.
  if (path.size() >= projectDirectory.size() && path.substr(0, projectDirectory.size()) == projectDirectory)
    return std::string(path.substr(projectDirectory.size()));
  return std::string(path);
}

bool IsAbsolutePath(std::string_view path) {
  if (path.empty()) return false;
  if (path[0] == '/' || path[0] == '\\') return true;
  // "C:\x" names a place; "C:x" is relative to the current folder of drive C, which this system
  // does not have, so it is taken as a name relative to the project like any other.
  return path.size() >= 3 && path[1] == ':' && (path[2] == '/' || path[2] == '\\');
}

std::string AbsoluteForm(std::string_view value, std::string_view projectDirectory) {
  if (IsAbsolutePath(value)) return std::string(value);
  // An empty value gives the project directory itself.
  return std::string(projectDirectory) + std::string(value);
}

std::string ToNativeSeparators(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string ToStoredSeparators(std::string_view path) {
  std::string out(path);
  // An absolute path is left alone, because with its slashes turned it would no longer name the
  // same place on Linux.
  if (!IsAbsolutePath(out)) std::replace(out.begin(), out.end(), '/', '\\');
  return out;
}

std::string RelativePath(std::string_view folder, std::string_view file) {
  if (folder.empty() || file.empty() || folder[0] != '/' || file[0] != '/') return {};
  // The longest common run of whole folders.
  std::size_t common = 0;
  // The common length moves only at a '/', so /ab/ and /abc/ share just the root. For folder
  // /a/b/c/ and file /a/b/x/y.qxa it ends at 5; one folder is left to climb, giving ../x/y.qxa.
  for (std::size_t i = 0; i < folder.size() && i < file.size() && folder[i] == file[i]; ++i)
    if (folder[i] == '/') common = i + 1;
  std::string relative;
  for (std::size_t i = common; i < folder.size(); ++i)
    if (folder[i] == '/') relative += "../";
  if (relative.empty()) relative = "./";
  return relative + std::string(file.substr(common));
}

std::string WithTrailingSlash(std::string path) {
  // An empty path stays empty; with a slash added it would name the root.
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

}  // namespace ordwell
