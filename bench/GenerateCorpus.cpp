// ordwell_corpus FOLDER FILES LINES: writes FILES generated source files of LINES lines each, with
// CR LF line ends as the files of the dialect have them, and the project corpus.qxpro of them all.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchCorpus.h"
#include "core/editor/SourceFile.h"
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
  std::string project =
      "; **** Qubrix Professional Project File ****\r\nversion=QXP1.00\r\nproject name=corpus\r\n"
      "executable=corpus.exe\r\nbuild type=exe\r\n";
  for (long i = 0; i < files; ++i) {
    const std::string name = "module" + std::to_string(i) + ".qxa";
    project += (i == 0 ? "main=" : "include" + std::to_string(i) + "=") + name + "\r\n";
    const std::string path = folder + name;
    const std::string text =
        ordwell::bench::GeneratedSource(static_cast<std::size_t>(lines), static_cast<std::uint32_t>(i + 1));
    if (!ordwell::platform::WriteFile(path, ordwell::EncodeSourceFile(text))) {
      std::fprintf(stderr, "ordwell_corpus: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  if (!ordwell::platform::WriteFile(folder + "corpus.qxpro", project)) {
    std::fprintf(stderr, "ordwell_corpus: cannot write %scorpus.qxpro\n", folder.c_str());
    return 1;
  }
  return 0;
}
