#include "platform/SharedMemory.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace ordwell::platform {

struct SharedMemoryReader::Native {
  int fd = -1;
};

std::string UserSharedMemoryName(const std::string& name) { return "/" + name + "-" + std::to_string(::getuid()); }

SharedMemoryReader::SharedMemoryReader() : native_(std::make_unique<Native>()) {}

SharedMemoryReader::~SharedMemoryReader() { Close(); }

// The writer creates the block exclusively, so the name must be free when it starts.
bool SharedMemoryReader::Prepare(const std::string& name, std::size_t) {
  Close();
  return RemoveOwnSharedMemory(name);
}

bool SharedMemoryReader::Open(const std::string& name) {
  Close();
  const int fd = ::shm_open(name.c_str(), O_RDONLY | O_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid() || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return false;
  }
  native_->fd = fd;
  return true;
}

bool SharedMemoryReader::IsOpen() const { return native_->fd >= 0; }

void SharedMemoryReader::Close() {
  if (native_->fd >= 0) ::close(native_->fd);
  native_->fd = -1;
}

// Read with pread, not through a mapping: a writer that shrinks the object would make a mapped
// read fault.
std::string SharedMemoryReader::Read(std::size_t length) const {
  const int fd = native_->fd;
  if (fd < 0) return {};
  std::string bytes(length, '\0');
  std::size_t got = 0;
  while (got < length) {
    const ssize_t n = ::pread(fd, bytes.data() + got, length - got, static_cast<off_t>(got));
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
