/*
 * Takes the files entry of an update apart, checks its paths and looks at the first bytes of a
 * file to tell programs from data. Both '\' and '/' count as separators throughout.
 */
#include "core/update/UpdateFiles.h"

#include <fstream>

#include "core/text/TextLines.h"

namespace ordwell {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

std::vector<std::string> SplitFilesEntry(std::string_view files) {
  const auto paths = SplitNonEmpty(files, ',');
  return {paths.begin(), paths.end()};
}

std::optional<std::string> FirstPathOutsideInstallation(const std::vector<std::string>& paths) {
  for (const std::string& path : paths) {
    const bool driveLetter = path.size() >= 2 && path[1] == ':';
    // The test goes by text alone: ".." is refused even inside a name, as in "a..b.dll".
    if (path.empty() || IsSeparator(path.front()) || IsSeparator(path.back()) || driveLetter ||
        path.find("..") != std::string::npos) {
      return path;
    }
  }
  return std::nullopt;
}

std::vector<std::string> PathParts(std::string_view path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  // Running one step past the last character closes the last part; "a\b/c.txt" gives a, b and
  // c.txt.
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || IsSeparator(path[i])) {
      if (i > start) parts.emplace_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

bool IsProgramFile(const std::string& path) {
  char head[4] = {};
  std::ifstream in(path, std::ios::binary);
  if (!in) return true;
  in.read(head, sizeof head);
  // Only the bytes really read are compared, so an empty or very short file matches no longer
  // mark.
  const std::string_view start(head, static_cast<std::size_t>(in.gcount()));
  return start.starts_with(
             "\x7f"
             "ELF") ||
         start.starts_with("MZ") || start.starts_with("#!");
}

}  // namespace ordwell
