// ordwell_corpus FOLDER FILES LINES: writes FILES generated source files of LINES lines each.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchCorpus.h"
#include "platform/Files.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: ordwell_corpus FOLDER FILES LINES\n", stderr);
    return 2;
  }
  std::string folder = argv[1];
  if (folder.back() != '/') folder += '/';
  const long files = std::strtol(argv[2], nullptr, 10);
  const long lines = std::strtol(argv[3], nullptr, 10);
  if (files <= 0 || lines <= 0 || !ordwell::platform::MakeDirectories(folder)) {
    std::fputs("ordwell_corpus: bad folder or counts\n", stderr);
    return 2;
  }
  for (long i = 0; i < files; ++i) {
    const std::string path = folder + "module" + std::to_string(i) + ".qxa";
    if (!ordwell::platform::WriteFileAtomic(path, ordwell::bench::GeneratedSource(static_cast<std::size_t>(lines),
                                                                                  static_cast<std::uint32_t>(i + 1)))) {
      std::fprintf(stderr, "ordwell_corpus: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
