#pragma once
// What the core tests need of the operating system, in the form each system gives it:
// posix/SystemSupport.cpp and win32/SystemSupport.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ordwell::test {

// Sets an environment variable (or removes it, given nothing) until the object goes.
class ScopedEnvironment {
 public:
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> saved_;
};

int ProcessId();

// A shared memory block of that name holding bytes, written the way the compiler writes it; it lasts
// as long as the object.
class SharedMemoryWriter {
 public:
  SharedMemoryWriter(const std::string& name, const std::string& bytes);
  ~SharedMemoryWriter();
  SharedMemoryWriter(const SharedMemoryWriter&) = delete;
  SharedMemoryWriter& operator=(const SharedMemoryWriter&) = delete;

 private:
  std::string name_;
  std::intptr_t handle_ = 0;
};

// Names in folder that are no regular files, which a reader must refuse at once, with the kind its
// refusal names: a pipe (made here) and a device on POSIX systems, device names on Windows.
struct SpecialFile {
  std::string path;
  std::string kind;  // "a pipe", "a device"
};
std::vector<SpecialFile> PlantSpecialFiles(const std::string& folder);

// A symbolic link at link to target; false where the system refuses to make one.
bool PlantLink(const std::string& target, const std::string& link);
// A named pipe without writer at path; false on systems whose folders hold no pipes.
bool PlantPipe(const std::string& path);
// Whether there is an entry at path, whatever it is; a link is not followed.
bool EntryExists(const std::string& path);
// Gives the file to another user; false where that takes rights the tests do not have.
bool GiveToAnotherUser(const std::string& path);
void MakeReadOnly(const std::string& path);

// Makes every write beyond bytes into a file fail, as a full disk would, while the object lives.
// Where the system sets no such limit, active() is false.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
  std::uint64_t saved_ = 0;
  void (*previousHandler_)(int) = nullptr;
};

}  // namespace ordwell::test
