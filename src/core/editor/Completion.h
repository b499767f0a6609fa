#pragma once
// What Ctrl+Space offers: the commands and declared names that the words before the caret begin.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/KeywordCase.h"

namespace ordwell {

// What begins with an upper-case prefix: the keywords of commands as the keyword table holds them,
// or declared names as written.
using PrefixLookup = std::function<std::vector<std::string>(const std::string& upperPrefix)>;

struct CompletionList {
  std::size_t start = 0;           // where the text the chosen item replaces begins (in lineBefore)
  std::vector<std::string> items;  // A to Z without regard to case, each once
};

// lineBefore: the caret's line up to the caret (8-bit). The words being typed are the word that ends
// at the caret and, for commands of several words, the words before it that single blanks join
// ("SET TE"): the longest of these runs that some command begins with is completed. The declared
// names that begin with the word at the caret join the commands when that word alone is completed.
// Keywords come in casing. Nothing to offer: no items.
CompletionList CompleteWords(std::string_view lineBefore, const PrefixLookup& commands, const PrefixLookup& names,
                             KeywordCasing casing);

// What a blank typed after word offers: only the commands of several words that continue it
// ("MAKE" gives "MAKE OBJECT CUBE", not "MAKE"), in casing, A to Z. Nothing for an empty word or a
// lone blank.
std::vector<std::string> CommandsContinuing(const std::string& word, const PrefixLookup& commands,
                                            KeywordCasing casing);

// A to Z without regard to case, each once.
void SortCompletionItems(std::vector<std::string>& items);

}  // namespace ordwell
