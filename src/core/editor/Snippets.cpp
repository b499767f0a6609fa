/*
 * Holds the table of snippets and builds the text that a chosen one puts in. The list and the
 * lookup both hand out pointers into this constant table, so callers own nothing and the pointers
 * stay valid. A request copies the texts into strings of its own, split according to the mode.
 */
#include "core/editor/Snippets.h"

#include <algorithm>
#include <array>

#include "core/text/TextLines.h"

namespace ordwell {
namespace {

constexpr std::array<Snippet, 8> kSnippets = {{
    {"do", "Do", "Loop"},
    {"for", "For variable = value To value", "Next variable"},
    {"for..step", "For variable = value To value Step value", "Next variable"},
    {"function", "Function name (arguments)", "EndFunction"},
    {"if", "If", "EndIf"},
    {"repeat", "Repeat", "Until"},
    {"while", "While", "EndWhile"},
    {"Standard Init",
     "rem Standard Setup Code\n"
     "sync on : sync rate 0 : color backdrop rgb(0,0,128) : hide mouse\n"
     "set text font \"arial\" : set text size 12 : set text transparent",
     "", true},
}};

}  // namespace

std::vector<const Snippet*> SnippetList(SnippetMode mode) {
  std::vector<const Snippet*> list;
  for (const Snippet& snippet : kSnippets)
    if (mode == SnippetMode::Insert || !snippet.insertOnly) list.push_back(&snippet);
  // Sorts the pointers, not the table. Comparing in upper case puts "Standard Init" between
  // "repeat" and "while" rather than ahead of all lower-case names.
  std::sort(list.begin(), list.end(),
            [](const Snippet* a, const Snippet* b) { return ToUpperAscii(a->name) < ToUpperAscii(b->name); });
  return list;
}

const Snippet* FindSnippet(std::string_view name) {
  const auto found = std::find_if(kSnippets.begin(), kSnippets.end(), [&](const Snippet& s) { return s.name == name; });
  return found == kSnippets.end() ? nullptr : &*found;
}

SnippetRequest MakeSnippetRequest(const Snippet& snippet, SnippetMode mode) {
  // Inserting "while" gives "While\n\nEndWhile", with an empty line for the body, and leaves
  // closing unset.
  if (mode == SnippetMode::Insert) return {std::string(snippet.opening) + "\n\n" + std::string(snippet.closing), {}};
  return {std::string(snippet.opening) + "\n", "\n" + std::string(snippet.closing)};
}

}  // namespace ordwell
