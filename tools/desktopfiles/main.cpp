// Writes the installed desktop entry and file types from the same texts that "Associate Project and
// Source Files" writes for one user, so the two never disagree.
#include <cstdio>
#include <string>

#include "core/app/FileAssociation.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: desktopfiles OUTPUT-FOLDER\n");
    return 2;
  }
  const std::string folder = std::string(argv[1]) + "/";
  using namespace ordwell;
  // Installed, the program is found through PATH.
  if (!platform::WriteFileAtomic(folder + kDesktopEntryName, DesktopEntryText("ordwell")) ||
      !platform::WriteFileAtomic(folder + kMimePackageName, MimePackageText())) {
    std::fprintf(stderr, "desktopfiles: cannot write into %s\n", argv[1]);
    return 1;
  }
  return 0;
}
