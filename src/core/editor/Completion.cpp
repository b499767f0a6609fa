/*
 * Builds completion lists by looking up the text before the caret in two callbacks, one for
 * commands and one for declared names. The line is cut into candidate runs of one to five words,
 * and the longest run that begins a command decides what the chosen item will replace. Names are
 * added only when they would replace that same text. Each list is finally sorted and freed of
 * duplicates.
 */
#include "core/editor/Completion.h"

#include <algorithm>

#include "core/editor/DisplayScan.h"
#include "core/editor/KeywordCase.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

constexpr std::size_t kMostWords = 5;  // no command of the dialect has more

// Where the runs of words that end at the caret begin, the shortest run (the word at the caret,
// perhaps empty) first.
std::vector<std::size_t> RunStarts(std::string_view line) {
  // For "SET TE" this gives 4, then 0. The first start is pushed unconditionally, so the result
  // has at least one entry even for an empty line; two blanks in a row or a tab end the run.
  std::vector<std::size_t> starts;
  std::size_t start = line.size();
  while (start > 0 && !IsWordDelimiter(line[start - 1])) --start;
  starts.push_back(start);
  while (starts.size() < kMostWords && start >= 2 && line[start - 1] == ' ' && !IsWordDelimiter(line[start - 2])) {
    --start;
    while (start > 0 && !IsWordDelimiter(line[start - 1])) --start;
    starts.push_back(start);
  }
  return starts;
}

}  // namespace

void SortCompletionItems(std::vector<std::string>& items) {
  const auto upperLess = [](const std::string& a, const std::string& b) {
    const std::string ua = ToUpperAscii(a), ub = ToUpperAscii(b);
    // Names equal but for case are ordered by their exact spelling, which puts identical strings
    // side by side for unique to remove. "Score" and "SCORE" both stay.
    return ua != ub ? ua < ub : a < b;
  };
  std::sort(items.begin(), items.end(), upperLess);
  items.erase(std::unique(items.begin(), items.end()), items.end());
}

CompletionList CompleteWords(std::string_view lineBefore, const PrefixLookup& commands, const PrefixLookup& names,
                             KeywordCasing casing) {
  const std::vector<std::size_t> starts = RunStarts(lineBefore);
  CompletionList list;
  // Starts are stored shortest run first, so the reverse walk tries the longest run first and
  // stops at the first one with a match.
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    const std::string upper = ToUpperAscii(lineBefore.substr(*it));
    if (upper.empty() || !commands) continue;
    std::vector<std::string> found = commands(upper);
    if (found.empty()) continue;
    list.start = *it;
    for (const std::string& keyword : found) list.items.push_back(ApplyKeywordCase(keyword, casing));
    break;
  }
  const std::size_t word = starts.front();
  // A list has one start for all its items. After a match on a longer run, a name would replace
  // the words before it too, so names are then left out.
  if (word < lineBefore.size() && names && (list.items.empty() || list.start == word)) {
    list.start = word;
    for (std::string& name : names(ToUpperAscii(lineBefore.substr(word)))) list.items.push_back(std::move(name));
  }
  SortCompletionItems(list.items);
  return list;
}

std::vector<std::string> CommandsContinuing(const std::string& word, const PrefixLookup& commands,
                                            KeywordCasing casing) {
  std::vector<std::string> items;
  if (word.empty() || word == " " || !commands) return items;
  for (const std::string& keyword : commands(ToUpperAscii(word + " ")))
    items.push_back(ApplyKeywordCase(keyword, casing));
  SortCompletionItems(items);
  return items;
}

}  // namespace ordwell
