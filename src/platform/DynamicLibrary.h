#pragma once
// Shared libraries loaded at run time: plug-ins, the store, the dialect's about library.
#include <string>
#include <string_view>

namespace ordwell::platform {

// How the names of the system's shared libraries end.
#ifdef _WIN32
inline constexpr std::string_view kLibrarySuffix = ".dll";
#else
inline constexpr std::string_view kLibrarySuffix = ".so";
#endif

class DynamicLibrary {
 public:
  DynamicLibrary() = default;
  ~DynamicLibrary();
  DynamicLibrary(const DynamicLibrary&) = delete;
  DynamicLibrary& operator=(const DynamicLibrary&) = delete;
  DynamicLibrary(DynamicLibrary&& other) noexcept;
  DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;

  // A bare name is looked up on the system's library search path, a path is loaded as given.
  bool Load(const std::string& nameOrPath, std::string* error = nullptr);
  bool loaded() const { return handle_ != nullptr; }
  // The export's address, or nullptr.
  void* Symbol(const std::string& name) const;
  // Sets function to the export name as a function of its type; false when there is no such export.
  template <class Function>
  bool Resolve(const std::string& name, Function& function) const {
    function = reinterpret_cast<Function>(Symbol(name));
    return function != nullptr;
  }
  void Unload();

 private:
  void* handle_ = nullptr;
};

}  // namespace ordwell::platform
