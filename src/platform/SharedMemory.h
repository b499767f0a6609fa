#pragma once
// Named shared memory that another program creates and writes; we only ever read it.
#include <cstddef>
#include <string>

namespace ordwell::platform {

class SharedMemoryReader {
 public:
  SharedMemoryReader() = default;
  ~SharedMemoryReader();
  SharedMemoryReader(const SharedMemoryReader&) = delete;
  SharedMemoryReader& operator=(const SharedMemoryReader&) = delete;

  // Opens the object read-only. False when it does not exist or belongs to another user (whose
  // messages we must not take for our compiler's).
  bool Open(const std::string& name);
  bool IsOpen() const { return fd_ >= 0; }
  void Close();

  // The first length bytes as they are now; fewer when the object is smaller. Each call reads the
  // current content. Nothing is mapped, so a writer that shrinks the object cannot make us fault.
  std::string Read(std::size_t length) const;

 private:
  int fd_ = -1;
};

// Removes the object of that name when it is ours; readers that have it open keep reading it. False
// when another user's object holds the name: it stays (our compiler cannot use it).
bool RemoveOwnSharedMemory(const std::string& name);

}  // namespace ordwell::platform
