#pragma once
// Find and replace in one document: the search engine of the editor control, as functions over the
// document's 8-bit text. The control applies what they return (selects a match, replaces text).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

struct SearchRequest {
  std::string text;  // the find text, 8-bit; an empty one finds nothing
  bool down = true;
  bool matchCase = false;
  bool wholeWord = false;    // both neighbours of a match are word delimiters or absent
  bool inSelection = false;  // search only the selected text (when there is a selection)
};

// The selection, start <= end; an empty one is the caret.
struct TextRange {
  std::size_t start = 0;
  std::size_t end = 0;
  bool empty() const { return start == end; }
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

struct SearchMatch {
  std::size_t position = 0;
  std::size_t length = 0;
};

// The next match in the request's direction, starting from the selection's end (down) or start
// (up), or the caret; when there is none that way, the search wraps round the text.
// With inSelection and a selection, only the selected text is searched and the result is its first
// match (down) or its last (up); with a scope as well, the scope is searched instead, starting from
// the selection as in the whole text, so that Find Next steps through the matches of a selection.
std::optional<SearchMatch> FindText(std::string_view text, const SearchRequest& request, TextRange selection,
                                    std::optional<TextRange> scope = std::nullopt);

// Whether Replace replaces the selection: its text is the find text (with or without regard to
// case) and, with wholeWord, the characters around it in the text are delimiters or absent.
bool SelectionIsMatch(std::string_view text, const SearchRequest& request, TextRange selection);

struct ReplaceAllPlan {
  // Where the matches to replace begin in the text as it is, ascending; each is as long as the find
  // text. Replacing them from the last to the first keeps the earlier positions valid.
  std::vector<std::size_t> positions;
  TextRange selection;  // the selection once they are replaced
};

// Replace All: every occurrence in the text (or in the selection) as it is before the run, taken in
// the order Find Next would visit them from the selection and never overlapping the one taken
// before; text a replacement inserts is never searched. The selection keeps covering the same text.
ReplaceAllPlan PlanReplaceAll(std::string_view text, const SearchRequest& request, std::size_t replaceLength,
                              TextRange selection);

// What an editor control remembers of its searches: the last request (F3 repeats it) and, while
// Find Next and Replace step through the matches of a selection, the selection they search.
class DocumentSearch {
 public:
  const std::optional<SearchRequest>& last() const { return last_; }

  // Find text: remembers the request; the match to select, if any.
  std::optional<SearchMatch> Find(std::string_view text, const SearchRequest& request, TextRange selection);
  // Replace, first step: remembers the request; whether the selection is a match to replace.
  bool ReplacesSelection(std::string_view text, const SearchRequest& request, TextRange selection);
  // Replace, once the control has put replaceLength characters in place of the selection and
  // selected them; newTextLength is the length of the text afterwards.
  void SelectionReplaced(TextRange replaced, std::size_t replaceLength, std::size_t newTextLength);
  // Replace All: remembers the request; with inSelection it replaces in the selection being stepped
  // through, when there is one.
  ReplaceAllPlan PlanReplaceAll(std::string_view text, const SearchRequest& request, std::size_t replaceLength,
                                TextRange selection);

 private:
  // The scope still holds while the selection and the text are as the last step left them.
  std::optional<TextRange> ScopeFor(std::string_view text, const SearchRequest& request, TextRange selection) const;

  std::optional<SearchRequest> last_;
  std::optional<TextRange> scope_;
  TextRange left_;  // the selection the last step left
  std::size_t textLength_ = 0;
  bool wholeTextMatch_ = false;  // the last step searched the whole text
};

}  // namespace ordwell
