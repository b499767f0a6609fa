#include "platform/SharedMemory.h"

#include <cstring>

#include "platform/win32/Security.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {

// A mapped view of the whole section; a section never shrinks, so reading within it cannot fault.
struct SharedMemoryReader::Native {
  win32::Handle mapping;
  const void* view = nullptr;
  std::size_t size = 0;

  bool Map() {
    view = ::MapViewOfFile(mapping.get(), FILE_MAP_READ, 0, 0, 0);
    MEMORY_BASIC_INFORMATION region{};
    if (!view || ::VirtualQuery(view, &region, sizeof region) == 0) return false;
    size = region.RegionSize;
    return true;
  }
};

// Names without a namespace are the session's own.
std::string UserSharedMemoryName(const std::string& name) { return name; }

SharedMemoryReader::SharedMemoryReader() : native_(std::make_unique<Native>()) {}

SharedMemoryReader::~SharedMemoryReader() { Close(); }

bool SharedMemoryReader::Prepare(const std::string& name, std::size_t size) {
  Close();
  native_->mapping.Reset(::CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              static_cast<DWORD>(size), win32::Widen(name).c_str()));
  // A block that is there already is used only when it is ours (an earlier compiler may still run).
  const bool existed = ::GetLastError() == ERROR_ALREADY_EXISTS;
  if (!native_->mapping || (existed && win32::OwnedByAnotherUser(native_->mapping.get(), SE_KERNEL_OBJECT)) ||
      !native_->Map()) {
    Close();
    return false;
  }
  return true;
}

bool SharedMemoryReader::Open(const std::string& name) {
  Close();
  native_->mapping.Reset(::OpenFileMappingW(FILE_MAP_READ | READ_CONTROL, FALSE, win32::Widen(name).c_str()));
  if (!native_->mapping || win32::OwnedByAnotherUser(native_->mapping.get(), SE_KERNEL_OBJECT) || !native_->Map()) {
    Close();
    return false;
  }
  return true;
}

bool SharedMemoryReader::IsOpen() const { return native_->view != nullptr; }

void SharedMemoryReader::Close() {
  if (native_->view) ::UnmapViewOfFile(native_->view);
  native_->view = nullptr;
  native_->size = 0;
  native_->mapping.Reset();
}

std::string SharedMemoryReader::Read(std::size_t length) const {
  if (!native_->view) return {};
  return std::string(static_cast<const char*>(native_->view), std::min(length, native_->size));
}

bool RemoveOwnSharedMemory(const std::string& name) {
  const win32::Handle mapping(::OpenFileMappingW(READ_CONTROL, FALSE, win32::Widen(name).c_str()));
  if (!mapping) return ::GetLastError() != ERROR_ACCESS_DENIED;  // denied: another user's block
  return !win32::OwnedByAnotherUser(mapping.get(), SE_KERNEL_OBJECT);
}

}  // namespace ordwell::platform
