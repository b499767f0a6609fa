#pragma once
// A local datagram socket bound at a path: the way another program of the same user wakes us.
#include <string>

namespace ordwell::platform {

class DatagramReceiver {
 public:
  DatagramReceiver() = default;
  ~DatagramReceiver();  // closes the socket and removes its path
  DatagramReceiver(const DatagramReceiver&) = delete;
  DatagramReceiver& operator=(const DatagramReceiver&) = delete;

  // Binds at path. A socket file left behind by a program that has ended is replaced; a path at
  // which another program still receives is refused (error says so).
  bool Bind(const std::string& path, std::string* error = nullptr);
  bool IsBound() const { return fd_ >= 0; }
  const std::string& path() const { return path_; }

  // Takes every datagram waiting now, without blocking, and returns how many there were.
  int Drain();

 private:
  void Close();
  int fd_ = -1;
  std::string path_;
};

}  // namespace ordwell::platform
