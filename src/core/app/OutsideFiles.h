#pragma once
// What each reader of outside files accepts. Every such file is read with platform::ReadFile, which
// reads only regular files and never blocks; the bounds keep a wrong file (a disk image named as an
// include, a runaway report) from taking the editor's memory.
#include <cstdint>
#include <string>

#include "platform/Files.h"

namespace ordwell {

inline constexpr std::uint64_t kMegabyte = 1024 * 1024;

// Source files (also help examples, templates and the files copied for backup): far beyond any real
// program of the dialect.
inline constexpr platform::ReadRules kSourceFileRules{256 * kMegabyte};
// Files copied with a project to its new folder (media can be large; they are copied whole).
inline constexpr platform::ReadRules kCopiedFileRules{2048 * kMegabyte};
inline constexpr platform::ReadRules kProjectFileRules{16 * kMegabyte};
inline constexpr platform::ReadRules kSettingsFileRules{16 * kMegabyte};
inline constexpr platform::ReadRules kKeywordFileRules{64 * kMegabyte};
inline constexpr platform::ReadRules kKeywordCacheRules{64 * kMegabyte};
// Help pages and the pictures they show: the dialect's pages are a few kilobytes each.
inline constexpr platform::ReadRules kHelpPageRules{16 * kMegabyte};
// The compiler's error report lies in a folder that other users may share: only our own regular
// file is read (no link is followed), and only its first megabyte.
inline constexpr platform::ReadRules kErrorReportRules{1 * kMegabyte, true, true};

// message, followed by why the file could not be read unless it is simply missing (a folder, a pipe
// or a file beyond the bound is named as such).
inline std::string WithReadFailure(std::string message, const platform::ReadResult& read) {
  if (!read.missing && !read.error.empty()) message += "\n\n" + read.error;
  return message;
}

}  // namespace ordwell
