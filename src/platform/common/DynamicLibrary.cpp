/*
 * Gives a loaded library a single owner: moving hands the handle over and empties the source, so
 * it is unloaded once.
 */
#include "platform/DynamicLibrary.h"

#include <utility>

namespace ordwell::platform {

DynamicLibrary::~DynamicLibrary() { Unload(); }

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
  if (this != &other) {
    Unload();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

}  // namespace ordwell::platform
