// Find and replace in one large document, the engine alone (the editor's own timings, key to
// selection, are in EditorTimings): Find Next through a 100,000-line document, and the plan of a
// Replace All of a word that occurs 100,000 times.
#include <benchmark/benchmark.h>

#include "BenchCorpus.h"
#include "core/editor/TextSearch.h"

namespace ordwell::bench {
namespace {

constexpr std::size_t kLines = 100'000;

// The generated document with a marked line near each end: Find Next down from the top to the
// last one, or up from the bottom to the first one, scans nearly all of it.
const std::string& Document() {
  static const std::string text = [] {
    std::string source = GeneratedSource(kLines, 1);
    source.insert(source.size() - 200, "\nGOSUB FarAwayLabel\n");
    source.insert(200, "\nGOSUB EarlyLabel\n");
    return source;
  }();
  return text;
}

void BM_FindNextAcross100kLineDocument(benchmark::State& state) {
  const std::string& text = Document();
  const bool down = state.range(0) != 0;
  SearchRequest request;
  request.text = down ? "farawaylabel" : "earlylabel";
  request.down = down;
  request.wholeWord = true;
  const TextRange caret = down ? TextRange{0, 0} : TextRange{text.size(), text.size()};
  for (auto _ : state) benchmark::DoNotOptimize(FindText(text, request, caret));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_FindNextAcross100kLineDocument)->ArgName("down")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_PlanReplaceAllOf100kOccurrences(benchmark::State& state) {
  std::string text;
  for (std::size_t i = 0; i < kLines; ++i) text += "  PRINT score + bonus\n";
  SearchRequest request;
  request.text = "score";
  request.wholeWord = true;
  std::size_t count = 0;
  for (auto _ : state) {
    const ReplaceAllPlan plan = PlanReplaceAll(text, request, 6, TextRange{0, 0});
    count = plan.positions.size();
    benchmark::DoNotOptimize(plan);
  }
  state.counters["replacements"] = static_cast<double>(count);
}
BENCHMARK(BM_PlanReplaceAllOf100kOccurrences)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ordwell::bench
