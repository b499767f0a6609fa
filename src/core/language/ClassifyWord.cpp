/*
 * Decides what the word at word.begin is and fills the help for it when the caret or the mouse is
 * on it. Keywords are tried first and need no lock; declared names are then looked up in the code
 * items while their lock is held. ClassifyWord collects the runs of text that name something, and
 * FirstNamed picks from them for one list after another, the first list with a match deciding the
 * class. An empty Classification means that nothing matched or that the lock was not obtained.
 */
#include "core/language/ClassifyWord.h"

#include <algorithm>
#include <vector>

#include "core/analysis/CodeItemStore.h"
#include "core/language/KeywordTable.h"
#include "core/project/ProjectPaths.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

// The characters after which a declared name may end, by list.
bool FollowsVariable(char c) {
  switch (c) {
    case '\n':
    case ' ':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case '-':
    case '/':
    case '<':
    case '=':
    case '>': return true;
    default: return false;
  }
}
bool FollowsFunction(char c) { return c == '\n' || c == ' ' || c == '('; }
bool FollowsType(char c) { return FollowsFunction(c) || c == '.'; }
bool FollowsLabel(char c) { return c == ':'; }

// The union of the four sets above. A character added to one of them must be accepted here too, or
// ClassifyWord drops the run before its list is asked.
bool FollowsAnyName(char c) { return FollowsVariable(c) || c == '.' || c == ':'; }

// A run of the gathered text that is a declared name: its length and the items of that name.
struct NamedRun {
  std::size_t length;
  const NamedItems* items;
};

struct NameMatch {
  std::size_t position;  // in its list
  std::size_t length;
};

// The first item in list order, among the runs that the list allows to end where they end,
// that accept takes.
template <class Accept>
std::optional<NameMatch> FirstNamed(const std::vector<NamedRun>& runs, const WordAt& word, std::size_t end,
                                    std::size_t gathered, std::vector<std::uint32_t> NamedItems::*list,
                                    bool (*follows)(char), Accept accept) {
  // The lowest list position wins, not the longest name: if a run of 5 characters first yields
  // position 7 and a run of 2 yields position 3, the shorter one is taken. Each run gives only its
  // first accepted position, so the positions in a NamedItems list must ascend.
  std::optional<NameMatch> best;
  for (const NamedRun& run : runs) {
    // A run as long as the gathered text must reach the end of the word exactly; the character
    // after it is not read, as there may be none.
    const bool mayEnd =
        run.length == gathered ? word.begin + run.length == end : follows(word.text[word.begin + run.length]);
    if (!mayEnd) continue;
    for (const std::uint32_t position : run.items->*list) {
      if (!accept(position)) continue;
      if (!best || position < best->position) best = NameMatch{position, run.length};
      break;
    }
  }
  return best;
}

// What the word at the caret or under the mouse shows.
struct ItemHelp {
  std::string status;
  std::string tooltip;
  std::string page;
  int line;
  // Borrowed from the item, so it must be used while ClassifyWord still holds its lock.
  const std::string* file;
};

// describe gives the ItemHelp; it is called only for the word at the caret or under the mouse.
template <class Describe>
void ApplyHelp(const WordAt& word, std::size_t n, Describe describe, CommandHelp& help) {
  // The caret counts at both edges of the word, the mouse only over one of its characters: for a
  // word at 10 of length 3, the caret may be at 10 to 13, the mouse at 10 to 12.
  const bool atCaret = word.begin <= word.caret && word.caret <= word.begin + n;
  const bool underMouse = word.begin <= word.hover && word.hover + 1 <= word.begin + n;
  if (!atCaret && !underMouse) return;
  ItemHelp item = describe();
  if (atCaret) {
    if (!word.completionActive) help.CompletionWord.clear();
    help.StatusHelpText = std::move(item.status);
    help.CurrentHelpPage = std::move(item.page);
    help.DefinitionLine = item.line;
    help.DefinitionFile = *item.file;
  }
  if (underMouse) help.TooltipText = std::move(item.tooltip);
}

// The position returned is that of the last matched character, not the one after it: 12 for a word
// at 10 of length 3.
Classification Matched(WordClass wordClass, const WordAt& word, std::size_t n) {
  return Classification{wordClass, word.begin + n - 1, std::nullopt};
}

Classification MatchedVariable(WordClass wordClass, const WordAt& word, std::size_t n, const VariableItem& item,
                               const char* page, CommandHelp& help) {
  Classification result = Matched(wordClass, word, n);
  // The comparison is exact, so a name found under another spelling gets a replacement with the
  // declared one.
  if (word.allowVariableFix && word.text.substr(word.begin, n) != item.name)
    result.caseFix = TextReplacement{word.begin, n, item.name};
  ApplyHelp(
      word, n,
      [&] {
        return ItemHelp{item.description, item.description, page, item.scopeFirst, &item.file.path()};
      },
      help);
  return result;
}

}  // namespace

Classification ClassifyWord(const KeywordTable& keywords, CodeItemStore& codeItems, const WordAt& word,
                            CommandHelp& help) {
  const std::size_t end = std::min(word.end, word.text.size());
  const std::size_t b = word.begin;
  if (const auto match = keywords.MatchKeyword(word.text, b, end, word.first, word.second)) {
    const KeywordEntry& entry = *match->entry;
    const std::size_t n = entry.length();
    if (b <= word.caret && word.caret <= b + n) {
      help.StatusHelpText = entry.keyword + " " + entry.syntax;
      help.CurrentHelpPage = entry.helpPage;
    }
    if (b <= word.hover && word.hover + 1 <= b + n) help.TooltipText = entry.keyword + " " + entry.syntax;
    return Matched(WordClass::Keyword, word, n);
  }

  const std::size_t gathered = keywords.GatheredLength(word.text, b, end);
  if (gathered < 2) return {};
  // Without the lock the word stays unclassified. Once obtained, it must be held until the return,
  // since the runs and items point into the store.
  const CodeItemStore::Lock lock = codeItems.TryLock(CodeItemStore::kClassifyWait);
  if (!lock.owns_lock()) return {};
  const CodeItems& items = codeItems.Items(lock);
  // Every run of the gathered text that some list lets end there and that names items, found
  // once for all lists. Names of one character never match.
  static thread_local std::vector<NamedRun> runs;
  // The vector outlives the call to reuse its memory, so it still holds pointers from the previous
  // word, which may no longer be valid.
  runs.clear();
  const CodeItemIndex& index = codeItems.Index(lock);
  for (std::size_t n = 2; n <= gathered; ++n) {
    // If the gathered text is "ab.cd" and fills the word, only "ab", followed by a dot, and the
    // whole text are looked up; "ab." and "ab.c" are followed by letters.
    const bool mayEnd = n == gathered ? b + n == end : FollowsAnyName(word.text[b + n]);
    if (!mayEnd) continue;
    if (const NamedItems* named = index.Find(word.text.substr(b, n))) runs.push_back({n, named});
  }
  if (runs.empty()) return {};
  const auto any = [](std::uint32_t) { return true; };

  const int line = word.line + 1;
  const auto inScope = [&](std::uint32_t i) { return items.variables[i].InScope(line); };
  // A variable outside its scope is passed over here, so the same name can still match a function
  // or another later list.
  if (const auto m = FirstNamed(runs, word, end, gathered, &NamedItems::variables, FollowsVariable, inScope))
    return MatchedVariable(WordClass::Variable, word, m->length, items.variables[m->position], kVariableHelpPage, help);

  if (const auto m = FirstNamed(runs, word, end, gathered, &NamedItems::functions, FollowsFunction, any)) {
    const FunctionItem& item = items.functions[m->position];
    ApplyHelp(
        word, m->length,
        [&] {
          return ItemHelp{item.header, item.header, kMainHelpPage, item.line, &item.file.path()};
        },
        help);
    return Matched(WordClass::Function, word, m->length);
  }
  if (const auto m = FirstNamed(runs, word, end, gathered, &NamedItems::types, FollowsType, any)) {
    const TypeItem& item = items.types[m->position];
    ApplyHelp(
        word, m->length,
        [&] {
          return ItemHelp{"TYPE " + item.name, item.name, kMainHelpPage, item.line, &item.file.path()};
        },
        help);
    return Matched(WordClass::Type, word, m->length);
  }
  // The colon is required only after a run shorter than the gathered text; a label name that fills
  // the word matches without it.
  if (const auto m = FirstNamed(runs, word, end, gathered, &NamedItems::labels, FollowsLabel, any)) {
    const LabelItem& item = items.labels[m->position];
    ApplyHelp(
        word, m->length,
        [&] {
          return ItemHelp{"LABEL " + item.name, "LABEL " + item.name, kLabelHelpPage, item.line, &item.file.path()};
        },
        help);
    return Matched(WordClass::Label, word, m->length);
  }
  // Constants come last and have no scope test, but share the spelling fix of variables.
  if (const auto m = FirstNamed(runs, word, end, gathered, &NamedItems::constants, FollowsVariable, any))
    return MatchedVariable(WordClass::Constant, word, m->length, items.constants[m->position], kConstantHelpPage, help);
  return {};
}

// qxpLocation must end with a separator, as "Help/" is appended to it directly.
std::string HelpPagePath(const std::string& qxpLocation, std::string_view helpPage) {
  return platform::ResolvePathCase(qxpLocation + "Help/" + ToNativeSeparators(helpPage));
}

}  // namespace ordwell
