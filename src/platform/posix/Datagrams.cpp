/*
 * Receives datagrams at a Unix socket path and counts them, discarding their content. Bind claims
 * the path, Drain empties the queue without waiting, and Close, which the destructor also calls,
 * gives the path back. A negative fd_ means that nothing is bound.
 */
#include "platform/Datagrams.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ordwell::platform {
namespace {

bool MakeAddress(const std::string& path, sockaddr_un& address, std::string* error) {
  address = {};
  address.sun_family = AF_UNIX;
  // Room must remain for the closing NUL: a sun_path of 108 bytes takes a path of at most 107.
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
  // Connecting a datagram socket sends nothing; it is refused when the file was left by a socket
  // that is closed.
  const bool alive = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(probe);
  return alive;
}

}  // namespace

DatagramReceiver::~DatagramReceiver() { Close(); }

void DatagramReceiver::Close() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(path_.c_str());
  fd_ = -1;
}

bool DatagramReceiver::Bind(const std::string& path, std::string* error) {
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
  // The file of a closed socket stays behind and blocks bind, so it is removed and bind tried once
  // more, unless the probe finds a receiver.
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
  fd_ = fd;
  path_ = path;
  return true;
}

int DatagramReceiver::Drain() {
  int count = 0;
  char buffer[512];
  while (fd_ >= 0) {
    // The socket does not block, so an empty queue ends the loop with an error. A datagram of more
    // than 512 bytes is cut but still counts once.
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    ++count;
  }
  return count;
}

}  // namespace ordwell::platform
