#pragma once
// Find, replace and go to line on one editor control: the core search engine's results applied to
// the control. It remembers the control's last search, which F3 repeats.
#include <cstddef>
#include <optional>
#include <string>

#include "core/editor/TextSearch.h"

namespace ordwell::gui {

class EditorControl;
class Text8;

enum class SearchAction { FindNext, Replace, ReplaceAll };

class EditorSearch {
 public:
  explicit EditorSearch(EditorControl& control) : control_(control) {}

  // Selects the next match and scrolls it into view; false when there is none.
  bool FindAndSelect(const SearchRequest& request);
  // Replaces the selection when it is a match, then selects the next match; false when it neither
  // replaced nor found anything. Nothing happens in a read-only control.
  bool Replace(const SearchRequest& request, const std::string& replaceText);
  // Replaces every match present now, as one undo step; the number of replacements.
  std::size_t ReplaceAll(const SearchRequest& request, const std::string& replaceText);
  // The last find or replace request, which F3 repeats as a find.
  const std::optional<SearchRequest>& last() const { return search_.last(); }

  // Moves the caret to the start of a 1-based line, showing it when a collapsed block hides it; a
  // number outside the text does nothing.
  void GoToLine(int line);

 private:
  // Positions of the search engine are indexes into the text as Windows-1252 bytes.
  TextRange Selection(const Text8& text) const;
  void Select(const Text8& text, std::size_t start, std::size_t end);

  EditorControl& control_;
  DocumentSearch search_;
};

}  // namespace ordwell::gui
