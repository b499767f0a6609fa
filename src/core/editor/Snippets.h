#pragma once
// Snippets: fixed pieces of code for the dialect's block statements, inserted at the caret or put
// around the selection. Their texts go in as they are, with no keyword casing.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

enum class SnippetMode { Insert, Surround };

struct Snippet {
  std::string_view name;  // the text of the list
  std::string_view opening;
  std::string_view closing;
  bool insertOnly = false;
};

// The snippets the pop-up offers in a mode, sorted by name without regard to case.
std::vector<const Snippet*> SnippetList(SnippetMode mode);
const Snippet* FindSnippet(std::string_view name);

// What the pop-up hands to its view: a text, and a closing text when it surrounds the selection.
struct SnippetRequest {
  std::string text;
  std::optional<std::string> closing;
};
SnippetRequest MakeSnippetRequest(const Snippet& snippet, SnippetMode mode);

}  // namespace ordwell
