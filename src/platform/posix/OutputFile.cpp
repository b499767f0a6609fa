/*
 * Writes a file through one descriptor, handle_, which is -1 while nothing is open. Open empties
 * an existing file while Create fails on one, and both first close what was open before.
 */
#include "platform/OutputFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordwell::platform {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

OutputFile::~OutputFile() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
}

bool OutputFile::Open(const std::string& path, std::string* error) { return OpenWith(path, O_TRUNC, error); }

bool OutputFile::Create(const std::string& path, std::string* error) { return OpenWith(path, O_EXCL, error); }

bool OutputFile::OpenWith(const std::string& path, int flags, std::string* error) {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  path_ = path;
  handle_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
  return handle_ >= 0 || Fail(error, "cannot create " + path);
}

bool OutputFile::Write(std::string_view data, std::string* error) {
  while (!data.empty()) {
    const ssize_t n = handle_ < 0 ? -1 : ::write(static_cast<int>(handle_), data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(error, "cannot write " + path_);
    // The system may take only part of the data: when 4096 of 10000 bytes are written, the next
    // round starts with the remaining 5904.
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool OutputFile::Close(std::string* error) {
  const int fd = static_cast<int>(handle_);
  // Cleared before the close, so that the destructor cannot close the same number again after
  // another open has received it.
  handle_ = -1;
  // Some file systems report a failed write only at close, so success is known only once this
  // returns true.
  return (fd >= 0 && ::close(fd) == 0) || Fail(error, "cannot write " + path_);
}

}  // namespace ordwell::platform
