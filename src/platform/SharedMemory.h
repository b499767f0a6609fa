#pragma once
// Named shared memory that another program creates and writes; we only ever read it.
#include <cstddef>
#include <memory>
#include <string>

namespace ordwell::platform {

// The system's name of this user's block called name: "/name-<uid>" on POSIX systems, whose names are
// machine-wide; name itself on Windows, whose names are per session.
std::string UserSharedMemoryName(const std::string& name);

class SharedMemoryReader {
 public:
  SharedMemoryReader();
  ~SharedMemoryReader();
  SharedMemoryReader(const SharedMemoryReader&) = delete;
  SharedMemoryReader& operator=(const SharedMemoryReader&) = delete;

  // Readies the name for a block that a writer is about to create. On Windows a block lives only
  // while somebody holds it, so the reader creates it now (size bytes) and holds it: what the writer
  // leaves there can still be read after it has ended. Elsewhere a block of ours that an earlier
  // writer left is removed. False when another user's block holds the name.
  bool Prepare(const std::string& name, std::size_t size);

  // Opens the object read-only. False when it does not exist or belongs to another user (whose
  // messages we must not take for our compiler's).
  bool Open(const std::string& name);
  bool IsOpen() const;
  void Close();

  // The first length bytes as they are now; fewer when the object is smaller. Each call reads the
  // current content, and a writer that changes the object's size cannot make us fault.
  std::string Read(std::size_t length) const;

 private:
  struct Native;
  std::unique_ptr<Native> native_;
};

// Removes the object of that name when it is ours; readers that have it open keep reading it. False
// when another user's object holds the name: it stays (our compiler cannot use it). On Windows an
// object ends with its last holder, so there is nothing to remove.
bool RemoveOwnSharedMemory(const std::string& name);

}  // namespace ordwell::platform
