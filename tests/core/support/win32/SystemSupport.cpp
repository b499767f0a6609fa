#include "core/support/SystemSupport.h"

#include <gtest/gtest.h>
#include <process.h>
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/win32/Wide.h"

namespace ordwell::test {
using platform::win32::WidePath;

// _putenv_s changes the C runtime's copy and the process's own, which the platform layer reads.
ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* before = std::getenv(name_.c_str())) saved_ = before;
  ::_putenv_s(name_.c_str(), value ? value->c_str() : "");
}

ScopedEnvironment::~ScopedEnvironment() { ::_putenv_s(name_.c_str(), saved_ ? saved_->c_str() : ""); }

int ProcessId() { return ::_getpid(); }

// A block lives while a handle to it is open: the object keeps one.
SharedMemoryWriter::SharedMemoryWriter(const std::string& name, const std::string& bytes) : name_(name) {
  const HANDLE mapping =
      ::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, static_cast<DWORD>(bytes.size() + 1),
                           platform::win32::Widen(name).c_str());
  EXPECT_NE(mapping, nullptr);
  if (!mapping) return;
  void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, bytes.size());
  EXPECT_NE(view, nullptr);
  if (view) {
    std::memcpy(view, bytes.data(), bytes.size());
    ::UnmapViewOfFile(view);
  }
  handle_ = reinterpret_cast<std::intptr_t>(mapping);
}

SharedMemoryWriter::~SharedMemoryWriter() {
  if (handle_) ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

// Windows knows no pipes or devices among a folder's files, but every folder has the device names.
std::vector<SpecialFile> PlantSpecialFiles(const std::string& folder) {
  return {{folder + "NUL", "a device"}, {folder + "con.qxa", "a device"}};
}

// Links need developer mode or a privilege; Wine claims to make them and makes none.
bool PlantLink(const std::string& target, const std::string& link) {
  return ::CreateSymbolicLinkW(WidePath(link).c_str(), WidePath(target).c_str(),
                               SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
         ::GetFileAttributesW(WidePath(link).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool PlantPipe(const std::string&) { return false; }

bool EntryExists(const std::string& path) {
  return ::GetFileAttributesW(WidePath(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Taking another user's name as owner needs the restore privilege, which tests do not assume.
bool GiveToAnotherUser(const std::string&) { return false; }

void MakeReadOnly(const std::string& path) {
  const std::wstring wide = WidePath(path);
  EXPECT_TRUE(::SetFileAttributesW(wide.c_str(), ::GetFileAttributesW(wide.c_str()) | FILE_ATTRIBUTE_READONLY));
}

// Windows sets no limit on the size of a process's files.
FileSizeLimit::FileSizeLimit(std::uint64_t) {}
FileSizeLimit::~FileSizeLimit() = default;

}  // namespace ordwell::test
