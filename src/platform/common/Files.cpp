// The parts of the file operations that are the same on every system.
#include "platform/Files.h"

namespace ordwell::platform {

std::string SizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kKilo = 1024, kMega = kKilo * 1024;
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + " bytes";
}

ReadResult ReadFile(const std::string& path, std::string& out, const ReadRules& rules) {
  std::string data;
  ReadResult result = ReadFileInto(path, data, rules);
  if (result) out = std::move(data);
  return result;
}

bool CopyFile(const std::string& from, const std::string& to, const ReadRules& rules, std::string* error) {
  std::string data;
  if (const ReadResult read = ReadFile(from, data, rules); !read) {
    if (error) *error = read.error;
    return false;
  }
  return WriteFileAtomic(to, data, error);
}

}  // namespace ordwell::platform
