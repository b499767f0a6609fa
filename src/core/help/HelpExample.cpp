#include "core/help/HelpExample.h"

#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {

std::string ExampleSourceOfPage(std::string_view pagePath) {
  std::string lower = ToLowerAscii(pagePath);
  if (lower.find("qxa.htm") == std::string::npos) return {};
  lower.resize(lower.size() - 4);
  // The folder is resolved on its own, so that a missing source is still named in its real folder.
  std::string folder = DirectoryOf(lower);
  if (folder.size() > 1) folder = platform::ResolvePathCase(folder.substr(0, folder.size() - 1)) + '/';
  return platform::ResolvePathCase(folder + FileNameOf(lower));
}

}  // namespace ordwell
