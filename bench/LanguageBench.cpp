// Word lookups of the editor's paint: MatchKeyword and ClassifyWord with 5,000 keywords and 2,000
// code items, one word an iteration; and the start-up load of a 5,000-entry keyword cache.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "BenchCorpus.h"
#include "core/analysis/CodeItemStore.h"
#include "core/analysis/Scanner.h"
#include "core/app/Prompter.h"
#include "core/editor/DisplayScan.h"
#include "core/language/ClassifyWord.h"
#include "core/language/KeywordCache.h"
#include "core/language/KeywordChecksum.h"
#include "core/language/KeywordFile.h"
#include "core/language/KeywordStore.h"
#include "core/language/LoadKeywords.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell::bench {
namespace {

constexpr std::size_t kKeywords = 5000;

// A word as the lookups take it: its offset in the text, its first two characters in upper case,
// and its line counted from 0. A one-character word has '\0' as its second.
struct Word {
  std::size_t begin;
  char first;
  char second;
  int line;
};

// Every word the display scan would classify: words of the editor that are not all digits.
std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  int line = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Counted before the delimiter test, so words after a line feed get the next line number. The
    // first line is 0.
    if (text[i] == '\n') ++line;
    if (IsWordDelimiter(text[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !IsWordDelimiter(text[end])) ++end;
    // For "x1" this keeps 'X' and '1'; "42" holds nothing but digits and is dropped.
    const std::string upper = ToUpperAscii(text.substr(i, end - i));
    if (upper.find_first_not_of("0123456789") != std::string::npos)
      words.push_back({i, upper[0], upper.size() > 1 ? upper[1] : '\0', line});
    i = end;
  }
  return words;
}

// The members are initialised in the order they are declared, so text has to stay above words,
// which is split from it.
struct Corpus {
  KeywordTable keywords = KeywordTable::FromEntries(GeneratedKeywords(kKeywords));
  std::string text = GeneratedSource(7200, 7);
  std::vector<Word> words = WordsOf(text);
  CodeItemStore store;
  std::size_t items = 0;
  Corpus() {
    const std::atomic<bool> abort{false};
    // One lock covers both the scan that fills the store and the count of what it recorded.
    const auto lock = store.LockWithoutLimit();
    ScanCode(store, lock, AnalysisJob{text, "/bench/main.qxa", AnalysisMode::View}, abort);
    const CodeItems& all = store.Items(lock);
    items = all.errors.size() + all.functions.size() + all.types.size() + all.labels.size() + all.variables.size() +
            all.constants.size();
  }
};

// Built at the first call and then shared by both lookup benchmarks and their repetitions. Each of
// them calls this ahead of its timing loop, so the scan and the keyword table are not part of the
// measured time.
const Corpus& TheCorpus() {
  static const Corpus corpus;
  return corpus;
}

void BM_MatchKeyword(benchmark::State& state) {
  const Corpus& corpus = TheCorpus();
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Word& word = corpus.words[i];
    // The limit passed is the end of the whole text, not of the word; only the begin offset and
    // the two characters change between iterations.
    const auto match =
        corpus.keywords.MatchKeyword(corpus.text, word.begin, corpus.text.size(), word.first, word.second);
    hits += match.has_value();
    benchmark::DoNotOptimize(match);
    // Wraps to the first word by a comparison, which costs less in the timed loop than a division.
    // The list must not be empty, since words[i] is read before this test.
    if (++i == corpus.words.size()) i = 0;
  }
  state.counters["keywords"] = static_cast<double>(corpus.keywords.size());
  // The share of lookups that found a keyword. It shows which mix of hits and misses the time
  // stands for.
  state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MatchKeyword)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ClassifyWord(benchmark::State& state) {
  Corpus& corpus = const_cast<Corpus&>(TheCorpus());
  // The fields that are the same for every word are set once here, and the loop fills in the other
  // four.
  WordAt word;
  word.text = corpus.text;
  word.end = corpus.text.size();
  word.allowVariableFix = true;
  CommandHelp help;
  std::size_t i = 0, classified = 0;
  for (auto _ : state) {
    const Word& w = corpus.words[i];
    word.begin = w.begin;
    word.first = w.first;
    word.second = w.second;
    word.line = w.line;
    const Classification result = ClassifyWord(corpus.keywords, corpus.store, word, help);
    classified += result.wordClass != WordClass::None;
    benchmark::DoNotOptimize(result);
    if (++i == corpus.words.size()) i = 0;
  }
  state.counters["code_items"] = static_cast<double>(corpus.items);
  state.counters["classified_ratio"] = static_cast<double>(classified) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClassifyWord)->Repetitions(9)->ReportAggregatesOnly(true);

// LoadKeywords must find the cache current; a build here would be a fault of the set-up.
struct NoRebuild : KeywordRebuilder {
  void RebuildKeywords() override { std::abort(); }
};
// A question to the user would mean that the load did not go straight through, so it ends the run
// instead of being timed.
struct NoMessages : Prompter {
  PromptAnswer Ask(const std::string&, PromptIcon, PromptButtons, const std::string&) override { std::abort(); }
};

// Sets up a keyword folder and a matching cache in the temporary directory, then times repeated
// loads into the same store. The order matters: the folders, then the keyword files, then the
// cache, whose checksum is taken from those files.
void BM_LoadKeywordCache(benchmark::State& state) {
  const std::string root = (std::filesystem::temp_directory_path() / "ordwell-bench-keywords/").string();
  // Clears what an earlier run left behind: a run that ends in abort() does not reach the removal
  // at the bottom.
  std::filesystem::remove_all(root);
  const KeywordPaths paths{root + "Editor/Keywords/", root + "bin/Syntax/Qubrix Professional.cache"};
  platform::MakeDirectories(paths.keywordDirectory);
  platform::MakeDirectories(root + "bin/Syntax/");
  for (const char* name : {"core.ini", "display.ini", "sound.ini"})
    platform::WriteFileAtomic(paths.keywordDirectory + name, "");
  std::vector<KeywordEntry> entries = GeneratedKeywords(kKeywords);
  std::sort(entries.begin(), entries.end(), KeywordBefore);
  // The checksum is computed from the files listed in the folder, so adding or changing a keyword
  // file after this point would leave the cache out of date and lead to the abort in NoRebuild.
  platform::WriteFileAtomic(paths.cacheFile,
                            KeywordCacheText(KeywordSetChecksum(KeywordFileNames(paths.keywordDirectory)), entries));
  KeywordStore store;
  NoRebuild rebuilder;
  NoMessages prompter;
  for (auto _ : state) LoadKeywords(store, paths, prompter, rebuilder);
  // Read from the store after the last load, so the counter shows what was really loaded and not
  // just kKeywords.
  state.counters["entries"] = static_cast<double>(store.Current()->size());
  std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadKeywordCache)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ordwell::bench
