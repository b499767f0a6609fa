// The server's update list: whatever it holds, every update read from it has seven non-empty fields
// without '|', and every path that passes the installation-folder check stays inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/update/UpdateFiles.h"
#include "core/update/UpdateList.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const ordwell::UpdateEntry& entry : ordwell::ParseUpdateList(text)) {
    for (const std::string* field :
         {&entry.name, &entry.type, &entry.version, &entry.size, &entry.description, &entry.files, &entry.identifier}) {
      if (field->empty() || field->find('|') != std::string::npos || field->find('\n') != std::string::npos)
        std::abort();
    }
    const auto paths = ordwell::SplitFilesEntry(entry.files);
    if (ordwell::FirstPathOutsideInstallation(paths)) continue;
    for (const std::string& path : paths) {
      const auto parts = ordwell::PathParts(path);
      if (parts.empty() || parts[0].find(':') == 1) std::abort();
      for (const std::string& part : parts)
        if (part == "..") std::abort();
    }
  }
  return 0;
}
