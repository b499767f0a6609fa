#pragma once
// The boundary between Ordwell and Win32: UTF-8 with '/' in our strings and paths, UTF-16 with '\' in
// the system's, and the system's own words for its errors.
#include <windows.h>

#include <string>
#include <string_view>

namespace ordwell::platform::win32 {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

// A path for Win32: '\' separators; a full path longer than the old limit of MAX_PATH characters
// gets the "\\?\" form, which has no such limit.
std::wstring WidePath(const std::string& path);
// A path from Win32 as Ordwell holds it: '/' separators, without a "\\?\" prefix.
std::string PathFromWide(std::wstring_view path);

// The system's text of an error code, without the full stop and line end that it ends with.
std::string SystemMessage(DWORD error);

// Closes the handle it holds when it goes; INVALID_HANDLE_VALUE and null both mean none.
class Handle {
 public:
  Handle() = default;
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(other.Release()) {}
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Release() {
    const HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }
  void Reset(HANDLE handle = nullptr) {
    if (*this) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_ = nullptr;
};

}  // namespace ordwell::platform::win32
