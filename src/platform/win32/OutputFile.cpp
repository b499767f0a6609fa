/*
 * Writes a file through a Win32 handle kept as an integer, with -1 for no open file. Open and
 * Create differ only in the disposition they hand to OpenWith; Write and Close then use the handle
 * and the path kept for error texts. The destructor closes a file left open but cannot report a
 * failure, so callers who need the result call Close.
 */
#include "platform/OutputFile.h"

#include <algorithm>

#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

HANDLE AsHandle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + win32::SystemMessage(::GetLastError());
  return false;
}

}  // namespace

OutputFile::~OutputFile() {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
}

// Empties a file that already exists, whereas Create fails on one.
bool OutputFile::Open(const std::string& path, std::string* error) { return OpenWith(path, CREATE_ALWAYS, error); }

bool OutputFile::Create(const std::string& path, std::string* error) { return OpenWith(path, CREATE_NEW, error); }

bool OutputFile::OpenWith(const std::string& path, int disposition, std::string* error) {
  if (handle_ != -1) ::CloseHandle(AsHandle(handle_));
  path_ = path;
  // INVALID_HANDLE_VALUE is -1 as an integer, so a failed open leaves the object in its closed
  // state. Others may read the file while it is open, but not write to it.
  handle_ = reinterpret_cast<std::intptr_t>(::CreateFileW(win32::WidePath(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                                          nullptr, static_cast<DWORD>(disposition),
                                                          FILE_ATTRIBUTE_NORMAL, nullptr));
  return handle_ != -1 || Fail(error, "cannot create " + path);
}

bool OutputFile::Write(std::string_view data, std::string* error) {
  while (!data.empty()) {
    DWORD written = 0;
    // WriteFile takes a 32-bit length, so 5 GiB goes out as at least five writes.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(data.size(), 1u << 30));
    if (handle_ == -1 || !::WriteFile(AsHandle(handle_), data.data(), chunk, &written, nullptr) || written == 0)
      return Fail(error, "cannot write " + path_);
    data.remove_prefix(written);
  }
  return true;
}

bool OutputFile::Close(std::string* error) {
  const HANDLE file = AsHandle(handle_);
  // Cleared before closing, so the destructor cannot close the same handle again.
  handle_ = -1;
  return (file != INVALID_HANDLE_VALUE && ::CloseHandle(file)) || Fail(error, "cannot write " + path_);
}

}  // namespace ordwell::platform
