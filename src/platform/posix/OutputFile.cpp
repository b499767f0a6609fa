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
  if (fd_ >= 0) ::close(fd_);
}

bool OutputFile::Open(const std::string& path, std::string* error) {
  if (fd_ >= 0) ::close(fd_);
  path_ = path;
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  return fd_ >= 0 || Fail(error, "cannot create " + path);
}

bool OutputFile::Write(std::string_view data, std::string* error) {
  while (!data.empty()) {
    const ssize_t n = fd_ < 0 ? -1 : ::write(fd_, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Fail(error, "cannot write " + path_);
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool OutputFile::Close(std::string* error) {
  const int fd = fd_;
  fd_ = -1;
  return (fd >= 0 && ::close(fd) == 0) || Fail(error, "cannot write " + path_);
}

}  // namespace ordwell::platform
