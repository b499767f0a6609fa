/*
 * Holds one dlopen handle: Load drops the previous library first, and symbols are looked up only
 * while a handle is held.
 */
#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

namespace ordwell::platform {

bool DynamicLibrary::Load(const std::string& nameOrPath, std::string* error) {
  Unload();
  // RTLD_NOW makes an unresolved function fail here rather than at its first call.
  handle_ = ::dlopen(nameOrPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_ && error) {
    const char* reason = ::dlerror();
    *error = reason ? reason : "cannot load " + nameOrPath;
  }
  return handle_ != nullptr;
}

void* DynamicLibrary::Symbol(const std::string& name) const {
  return handle_ ? ::dlsym(handle_, name.c_str()) : nullptr;
}

void DynamicLibrary::Unload() {
  if (handle_) ::dlclose(handle_);
  handle_ = nullptr;
}

}  // namespace ordwell::platform
