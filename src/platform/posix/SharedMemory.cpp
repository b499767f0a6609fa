#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ordwell::platform {

SharedMemoryReader::~SharedMemoryReader() { Close(); }

bool SharedMemoryReader::Open(const std::string& name) {
  Close();
  const int fd = ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  fd_ = fd;
  return true;
}

void SharedMemoryReader::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

std::string SharedMemoryReader::Read(std::size_t length) const {
  std::string bytes(length, '\0');
  if (fd_ < 0) return {};
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, length - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

bool RemoveOwnSharedMemory(const std::string& name) {
  const int fd = ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return errno == ENOENT;  // EACCES: a block of another user, closed to us
  struct stat st {};
  const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid();
  ::close(fd);
  if (ours) ::shm_unlink(name.c_str());
  return ours;
}

}  // namespace ordwell::platform
