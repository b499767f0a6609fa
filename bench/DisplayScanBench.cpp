// The display scan of one screen: 100 lines of 120 columns of generated code, with the keyword
// table of 5,000 commands and the code items of the file, classified by the editor's own classifier
// with the default settings.
#include <benchmark/benchmark.h>

#include <atomic>

#include "BenchCorpus.h"
#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"
#include "core/app/EditorSettings.h"
#include "core/editor/DisplayScan.h"
#include "core/editor/EditorLanguage.h"
#include "core/language/KeywordStore.h"

namespace ordwell::bench {
namespace {

// Generated lines padded or cut to 120 columns.
std::string Screen(std::size_t lines) {
  const std::string source = GeneratedSource(lines * 2, 11);
  std::string screen;
  std::size_t start = 0;
  for (std::size_t n = 0; n < lines && start < source.size(); ++n) {
    std::size_t end = source.find('\n', start);
    if (end == std::string::npos) end = source.size();
    std::string line = source.substr(start, end - start);
    while (line.size() < 120) line += " x = x + 1 : PRINT \"padding\" ` note";
    screen += line.substr(0, 120) + "\n";
    start = end + 1;
  }
  return screen;
}

void BM_DisplayScanScreen(benchmark::State& state) {
  KeywordStore keywords;
  keywords.Replace(KeywordTable::FromEntries(GeneratedKeywords(5000)));
  const std::string text = Screen(100);
  CodeItemStore store;
  {
    const std::atomic<bool> abort{false};
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, AnalysisJob{text, "/bench/screen.qxa", AnalysisMode::View}, abort);
  }
  const EditorSettings settings = DefaultSettings("/bench/");
  const EditorLanguage language(keywords, store, settings);
  DisplayScanInput in;
  in.text = text;
  in.first = 0;
  in.end = text.size();
  in.classify = language.ClassifierForPaint();
  ScanState st;
  st.caret = text.size() / 2;
  for (auto _ : state) benchmark::DoNotOptimize(RunDisplayScan(in, st));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
  state.counters["chars"] = static_cast<double>(text.size());
}
BENCHMARK(BM_DisplayScanScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ordwell::bench
