// Fold levels of a 400,000-line file after a typing pause: the update for one edited line, and the
// reading of the whole text that an update saves. Each update iteration makes an edit and takes it
// back, so it times two updates.
#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "core/analysis/OutlineParser.h"
#include "core/app/EditorSettings.h"
#include "core/editor/SourceFile.h"

namespace ordwell::bench {
namespace {

constexpr std::size_t kLines = 400'000;

OutlineParser ParserOfEveryType() {
  EditorSettings settings = DefaultSettings("/");
  settings.CollapseFunctions = settings.CollapseForLoops = settings.CollapseCommentBlocks = true;
  settings.CollapseWhileLoops = settings.CollapseRepeatLoops = settings.CollapseTypeDeclarations = true;
  OutlineParser parser;
  for (auto& type : EnabledBlockTypes(settings)) parser.AddBlockType(type);
  return parser;
}

void BM_ParseWholeText(benchmark::State& state) {
  const std::string text = GeneratedSource(kLines, 5);
  OutlineParser parser = ParserOfEveryType();
  for (auto _ : state) benchmark::DoNotOptimize(parser.Parse(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseWholeText)->Unit(benchmark::kMillisecond);

// Typing in the middle of the file: the line keeps its keywords.
void BM_UpdateTypedLineTwice(benchmark::State& state) {
  const std::string text = GeneratedSource(kLines, 5);
  OutlineParser parser = ParserOfEveryType();
  parser.Parse(text);
  const int line = static_cast<int>(kLines / 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(parser.Update(line, 1, 1, "  x = 1"));
    benchmark::DoNotOptimize(parser.Update(line, 1, 1, ""));
  }
}
BENCHMARK(BM_UpdateTypedLineTwice)->Unit(benchmark::kMicrosecond);

// A FUNCTION line put in near the top and taken out again: every later function closes a different
// start, and the levels of the lines between the new start and its end change.
void BM_UpdateBlockOpenedTwice(benchmark::State& state) {
  const std::string text = GeneratedSource(kLines, 5);
  OutlineParser parser = ParserOfEveryType();
  parser.Parse(text);
  const int line = 100;
  for (auto _ : state) {
    benchmark::DoNotOptimize(parser.Update(line, 0, 1, "FUNCTION inserted()\n"));
    benchmark::DoNotOptimize(parser.Update(line, 1, 0, ""));
  }
}
BENCHMARK(BM_UpdateBlockOpenedTwice)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ordwell::bench
