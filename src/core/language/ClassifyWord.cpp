#include "core/language/ClassifyWord.h"

#include <algorithm>

#include "core/analysis/CodeItemStore.h"
#include "core/language/KeywordTable.h"
#include "core/project/ProjectPaths.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

// The characters after which a declared name may end, by list.
bool FollowsVariable(char c) {
  switch (c) {
    case '\n': case ' ': case '(': case ')': case '*': case '+': case ',': case '-': case '/': case '<': case '=':
    case '>':
      return true;
    default:
      return false;
  }
}
bool FollowsFunction(char c) { return c == '\n' || c == ' ' || c == '('; }
bool FollowsType(char c) { return FollowsFunction(c) || c == '.'; }
bool FollowsLabel(char c) { return c == ':'; }

struct NameMatch {
  std::size_t position;  // in its list
  std::size_t length;
};

// The first item in list order whose name is the text at begin, followed by a character the list
// allows (or by the end of the text), among the gathered characters. Names of one character never
// match.
template <class Accept>
std::optional<NameMatch> FirstNamed(const NameIndex& index, const WordAt& word, std::size_t end, std::size_t gathered,
                                    bool (*follows)(char), Accept accept) {
  std::optional<NameMatch> best;
  for (std::size_t n = 2; n <= gathered; ++n) {
    const bool mayEnd = n == gathered ? word.begin + n == end : follows(word.text[word.begin + n]);
    if (!mayEnd) continue;
    for (const std::uint32_t position : index.Find(word.text.substr(word.begin, n))) {
      if (!accept(position)) continue;
      if (!best || position < best->position) best = NameMatch{position, n};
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
  const std::string* file;
};

void ApplyHelp(const WordAt& word, std::size_t n, ItemHelp item, CommandHelp& help) {
  if (word.begin <= word.caret && word.caret <= word.begin + n) {
    if (!word.completionActive) help.CompletionWord.clear();
    help.StatusHelpText = std::move(item.status);
    help.CurrentHelpPage = std::move(item.page);
    help.DefinitionLine = item.line;
    help.DefinitionFile = *item.file;
  }
  if (word.begin <= word.hover && word.hover + 1 <= word.begin + n) help.TooltipText = std::move(item.tooltip);
}

Classification Matched(WordClass wordClass, const WordAt& word, std::size_t n) {
  return Classification{wordClass, word.begin + n - 1, std::nullopt};
}

Classification MatchedVariable(WordClass wordClass, const WordAt& word, std::size_t n, const VariableItem& item,
                               const char* page, CommandHelp& help) {
  Classification result = Matched(wordClass, word, n);
  if (word.allowVariableFix && word.text.substr(word.begin, n) != item.name)
    result.caseFix = TextReplacement{word.begin, n, item.name};
  ApplyHelp(word, n, {item.description, item.description, page, item.scopeFirst, &item.file.path()}, help);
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
    const std::string text = entry.keyword + " " + entry.syntax;
    if (b <= word.caret && word.caret <= b + n) {
      help.StatusHelpText = text;
      help.CurrentHelpPage = entry.helpPage;
    }
    if (b <= word.hover && word.hover + 1 <= b + n) help.TooltipText = text;
    return Matched(WordClass::Keyword, word, n);
  }

  const std::size_t gathered = keywords.GatheredLength(word.text, b, end);
  if (gathered < 2) return {};
  const CodeItemStore::Lock lock = codeItems.TryLock(CodeItemStore::kClassifyWait);
  if (!lock.owns_lock()) return {};
  const CodeItems& items = codeItems.Items(lock);
  const CodeItemIndex& index = codeItems.Index(lock);
  const auto any = [](std::uint32_t) { return true; };

  const int line = word.line + 1;
  const auto inScope = [&](std::uint32_t i) { return items.variables[i].InScope(line); };
  if (const auto m = FirstNamed(index.variables, word, end, gathered, FollowsVariable, inScope))
    return MatchedVariable(WordClass::Variable, word, m->length, items.variables[m->position], kVariableHelpPage, help);

  if (const auto m = FirstNamed(index.functions, word, end, gathered, FollowsFunction, any)) {
    const FunctionItem& item = items.functions[m->position];
    ApplyHelp(word, m->length, {item.header, item.header, kMainHelpPage, item.line, &item.file.path()}, help);
    return Matched(WordClass::Function, word, m->length);
  }
  if (const auto m = FirstNamed(index.types, word, end, gathered, FollowsType, any)) {
    const TypeItem& item = items.types[m->position];
    ApplyHelp(word, m->length, {"TYPE " + item.name, item.name, kMainHelpPage, item.line, &item.file.path()}, help);
    return Matched(WordClass::Type, word, m->length);
  }
  if (const auto m = FirstNamed(index.labels, word, end, gathered, FollowsLabel, any)) {
    const LabelItem& item = items.labels[m->position];
    ApplyHelp(word, m->length, {"LABEL " + item.name, "LABEL " + item.name, kLabelHelpPage, item.line, &item.file.path()},
              help);
    return Matched(WordClass::Label, word, m->length);
  }
  if (const auto m = FirstNamed(index.constants, word, end, gathered, FollowsVariable, any))
    return MatchedVariable(WordClass::Constant, word, m->length, items.constants[m->position], kConstantHelpPage, help);
  return {};
}

std::string HelpPagePath(const std::string& qxpLocation, std::string_view helpPage) {
  return platform::ResolvePathCase(qxpLocation + "Help/" + ToNativeSeparators(helpPage));
}

}  // namespace ordwell
