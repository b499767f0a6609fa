/*
 * Receives datagrams on a Unix socket bound to a file path: Bind claims the path, and Drain counts
 * and discards what has arrived. The descriptor in native_ and the path in address_ belong
 * together and are set only after a successful bind, so Close knows which socket file to remove.
 * Trying to connect tells a path that is still in use from a socket file that was merely left
 * behind.
 */
#include "platform/Notifications.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/UserFolders.h"

namespace ordwell::platform {

struct NotificationReceiver::Native {
  int fd = -1;
};

namespace {

bool MakeAddress(const std::string& path, sockaddr_un& address, std::string* error) {
  address = {};
  address.sun_family = AF_UNIX;
  // The copy below also needs room for the terminating zero: where sun_path has 108 bytes, 107
  // characters are the most that fit.
  if (path.empty() || path.size() >= sizeof address.sun_path) {
    if (error) *error = "the socket path " + path + " is too long";
    return false;
  }
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// A datagram socket at path that somebody still reads.
bool SomebodyReceivesAt(const sockaddr_un& address) {
  const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  // Connecting a datagram socket sends nothing to the receiver; it fails when no socket is bound
  // to the file any more.
  const bool alive = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return alive;
}

}  // namespace

std::string NotificationAddress(const std::string& name, const std::string& tempFolder) {
  const std::string runtime = RuntimeDirectory();
  return (runtime.empty() ? tempFolder : runtime) + name;
}

NotificationReceiver::NotificationReceiver() : native_(std::make_unique<Native>()) {}

NotificationReceiver::~NotificationReceiver() { Close(); }

bool NotificationReceiver::IsBound() const { return native_->fd >= 0; }

void NotificationReceiver::Close() {
  // Without this check a receiver that never bound, or was closed before, would go on to unlink a
  // path it does not hold.
  if (native_->fd < 0) return;
  ::close(native_->fd);
  ::unlink(address_.c_str());
  native_->fd = -1;
}

bool NotificationReceiver::Bind(const std::string& path, std::string* error) {
  Close();
  sockaddr_un address;
  if (!MakeAddress(path, address, error)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) {
    if (error) *error = std::string("cannot create a socket: ") + std::strerror(errno);
    return false;
  }
  const auto bind = [&] { return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0; };
  bool bound = bind();
  // The address counts as in use as long as the file exists, even with no socket behind it. Only a
  // file where nobody answers is removed, and then bind gets one more try.
  if (!bound && errno == EADDRINUSE) {
    if (SomebodyReceivesAt(address)) {
      if (error) *error = "another program already receives at " + path;
      ::close(fd);
      return false;
    }
    ::unlink(path.c_str());
    bound = bind();
  }
  if (!bound) {
    if (error) *error = "cannot bind " + path + ": " + std::strerror(errno);
    ::close(fd);
    return false;
  }
  native_->fd = fd;
  address_ = path;
  return true;
}

int NotificationReceiver::Drain() {
  int count = 0;
  char buffer[512];
  while (native_->fd >= 0) {
    // The socket does not block, so an empty queue gives -1 and ends the loop. A datagram longer
    // than the buffer is cut but still counts once, and an empty one (n == 0) counts too.
    const ssize_t n = ::recv(native_->fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    ++count;
  }
  return count;
}

}  // namespace ordwell::platform
