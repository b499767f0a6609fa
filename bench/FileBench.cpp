// Reading and saving files the way the editor does: a whole source read through the outside-file
// reader, and a save (flushed temporary, rename, removal of leftovers) in a folder of few or of
// many files, since a save looks through the folder for what interrupted saves left.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "core/app/OutsideFiles.h"
#include "platform/Files.h"

namespace {

std::string ScratchFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "ordwell-bench-XXXXXX").string();
  return std::string(::mkdtemp(pattern.data())) + "/";
}

void ReadSource(benchmark::State& state) {
  const std::string folder = ScratchFolder();
  const std::string path = folder + "Big.qxa";
  const std::string text(static_cast<std::size_t>(state.range(0)) << 20, 'x');
  ordwell::platform::WriteFile(path, text);
  std::string buffer;
  for (auto _ : state)
    benchmark::DoNotOptimize(ordwell::platform::ReadFileInto(path, buffer, ordwell::kSourceFileRules));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(ReadSource)->Arg(1)->Arg(64)->Unit(benchmark::kMillisecond);

void SaveSource(benchmark::State& state) {
  const std::string folder = ScratchFolder();
  for (int n = 0; n < state.range(0); ++n)
    ordwell::platform::WriteFile(folder + "other" + std::to_string(n) + ".qxa", "");
  const std::string path = folder + "Main.qxa";
  const std::string text(100 * 1024, 'x');
  for (auto _ : state) benchmark::DoNotOptimize(ordwell::platform::WriteFileAtomic(path, text));
  std::filesystem::remove_all(folder);
}
BENCHMARK(SaveSource)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
