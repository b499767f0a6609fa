/*
 * Takes the umask from the kernel's status text, or else by setting it and putting it back.
 */
#include "platform/posix/Umask.h"

#include <sys/stat.h>

#include <fstream>
#include <string>

namespace ordwell::platform {

mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) != 0) continue;
    try {
      // For "Umask:\t0022", stoul skips the tab and reads 0022 as octal, which is 18.
      return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8)) & 0777;
    } catch (const std::exception&) {
      break;
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

}  // namespace ordwell::platform
