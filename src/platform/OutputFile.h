#pragma once
// A file written piece by piece, for large files we produce ourselves (the build source): what is
// written goes straight to the file, so no copy of the whole text is ever held in memory.
#include <cstdint>
#include <string>
#include <string_view>

namespace ordwell::platform {

class OutputFile {
 public:
  OutputFile() = default;
  ~OutputFile();  // closes without reporting; call Close to learn whether everything arrived
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Creates path or empties it.
  bool Open(const std::string& path, std::string* error = nullptr);
  // Creates path, which must not exist: a name that appeared meanwhile (another program's file or
  // link) is not written through. A new file is also cheaper than an emptied one, which some file
  // systems write to disk when it is closed.
  bool Create(const std::string& path, std::string* error = nullptr);
  bool Write(std::string_view data, std::string* error = nullptr);
  bool Close(std::string* error = nullptr);

 private:
  // flags: what the system adds to "create for writing" (POSIX open flags, or a Windows creation
  // disposition).
  bool OpenWith(const std::string& path, int flags, std::string* error);

  std::intptr_t handle_ = -1;  // the system's file descriptor or handle
  std::string path_;
};

}  // namespace ordwell::platform
