#pragma once
// How another program of the same user wakes us: on POSIX systems a local datagram socket bound at a
// path, on Windows a hidden top-level window of a class that the other program finds by name and
// sends the first user message to.
#include <memory>
#include <string>

namespace ordwell::platform {

// Where a receiver of that name listens: a socket path in the runtime folder when that folder is
// usable (else in tempFolder), or on Windows the window class, which is the name itself.
std::string NotificationAddress(const std::string& name, const std::string& tempFolder);

class NotificationReceiver {
 public:
  NotificationReceiver();
  ~NotificationReceiver();  // stops receiving and frees the address
  NotificationReceiver(const NotificationReceiver&) = delete;
  NotificationReceiver& operator=(const NotificationReceiver&) = delete;

  // Receives at address. What a program that has ended left there is replaced; an address at which
  // another program still receives is refused (error says so).
  bool Bind(const std::string& address, std::string* error = nullptr);
  bool IsBound() const;
  const std::string& address() const { return address_; }

  // Takes every notification that has arrived, without blocking, and returns how many there were.
  // Any thread may call it.
  int Drain();

 private:
  void Close();
  struct Native;
  std::unique_ptr<Native> native_;
  std::string address_;
};

}  // namespace ordwell::platform
