// The semantic scan of a generated project of one million lines (100 files of 10,000), on one
// core: every file scanned into one code model, the first as a view analysis and the others as
// project analysis, as the analysis after a project opens does.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>

#include "BenchCorpus.h"
#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"

namespace ordwell::bench {
namespace {

constexpr std::size_t kFiles = 100;
constexpr std::size_t kLinesPerFile = 10'000;

void BM_ScanMillionLineProject(benchmark::State& state) {
  std::vector<AnalysisJob> jobs;
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < kFiles; ++i) {
    jobs.push_back({GeneratedSource(kLinesPerFile, static_cast<std::uint32_t>(i + 1)),
                    "/bench/project/module" + std::to_string(i) + ".qxa",
                    i == 0 ? AnalysisMode::View : AnalysisMode::Project});
    bytes += jobs.back().text.size();
  }
  const std::atomic<bool> abort{false};
  std::size_t items = 0;
  for (auto _ : state) {
    auto store = std::make_unique<CodeItemStore>();
    for (const AnalysisJob& job : jobs) {
      const auto lock = store->LockWithoutLimit();
      ScanCode(*store, lock, job, abort);
    }
    state.PauseTiming();
    {
      const auto lock = store->LockWithoutLimit();
      const CodeItems& all = store->Items(lock);
      items = all.errors.size() + all.functions.size() + all.types.size() + all.labels.size() + all.variables.size() +
              all.constants.size();
    }
    store.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["megabytes"] = static_cast<double>(bytes) / 1e6;
  state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_ScanMillionLineProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The periodic analysis of the active view in a project of a million lines: one file of 10,000
// lines replaces its items in the full code model. The lock is held this long.
void BM_ReanalyseOneFileOfProject(benchmark::State& state) {
  CodeItemStore store;
  const std::atomic<bool> abort{false};
  std::vector<AnalysisJob> jobs;
  for (std::size_t i = 0; i < kFiles; ++i) {
    jobs.push_back({GeneratedSource(kLinesPerFile, static_cast<std::uint32_t>(i + 1)),
                    "/bench/project/module" + std::to_string(i) + ".qxa", AnalysisMode::Project});
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, jobs.back(), abort);
  }
  AnalysisJob view = jobs[kFiles / 2];
  view.mode = AnalysisMode::View;
  for (auto _ : state) {
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, view, abort);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * view.text.size()));
}
BENCHMARK(BM_ReanalyseOneFileOfProject)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The walk alone: a line check of the same text records no items.
void BM_ScanMillionLinesWithoutItems(benchmark::State& state) {
  const AnalysisJob job{GeneratedSource(kFiles * kLinesPerFile, 1), "", AnalysisMode::LineCheck};
  const std::atomic<bool> abort{false};
  CodeItemStore store;
  for (auto _ : state) {
    const auto lock = store.LockWithoutLimit();
    benchmark::DoNotOptimize(ScanCode(store, lock, job, abort));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * job.text.size()));
}
BENCHMARK(BM_ScanMillionLinesWithoutItems)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ordwell::bench
