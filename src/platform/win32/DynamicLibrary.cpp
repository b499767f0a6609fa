#include "platform/DynamicLibrary.h"

#include "platform/win32/Wide.h"

namespace ordwell::platform {

bool DynamicLibrary::Load(const std::string& nameOrPath, std::string* error) {
  Unload();
  // A library loaded by its path finds the libraries it needs beside it. No dialog box asks the user
  // to insert a disk or names a missing library: the error says so instead.
  const bool isPath = nameOrPath.find_first_of("/\\") != std::string::npos;
  DWORD previousMode = 0;
  ::SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &previousMode);
  handle_ = ::LoadLibraryExW(isPath ? win32::WidePath(nameOrPath).c_str() : win32::Widen(nameOrPath).c_str(), nullptr,
                             isPath ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
  const DWORD failure = ::GetLastError();
  ::SetThreadErrorMode(previousMode, nullptr);
  if (!handle_ && error) *error = "cannot load " + nameOrPath + ": " + win32::SystemMessage(failure);
  return handle_ != nullptr;
}

void* DynamicLibrary::Symbol(const std::string& name) const {
  return handle_ ? reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name.c_str())) : nullptr;
}

void DynamicLibrary::Unload() {
  if (handle_) ::FreeLibrary(static_cast<HMODULE>(handle_));
  handle_ = nullptr;
}

}  // namespace ordwell::platform
