#include "core/editor/TextSearch.h"

#include <algorithm>
#include <cstdint>

#include "core/editor/DisplayScan.h"
#include "core/editor/TextMatcher.h"

namespace ordwell {
namespace {

constexpr std::size_t npos = TextMatcher::npos;

// The text searched: the whole text, or the selected text. Whole-word neighbours are looked for
// inside it only.
class Haystack {
 public:
  Haystack(std::string_view text, const SearchRequest& request, TextRange range)
      : text_(text),
        matcher_(request.text, request.matchCase),
        wholeWord_(request.wholeWord),
        begin_(std::min(range.start, text.size())),
        end_(std::min(range.end, text.size())) {}

  std::size_t begin() const { return begin_; }
  std::size_t end() const { return end_; }
  std::size_t length() const { return matcher_.size(); }
  bool empty() const { return matcher_.empty(); }

  // The first match that begins at or after from and ends at or before limit. An occurrence that
  // is not a whole word makes the search go on from its end.
  std::size_t Next(std::size_t from, std::size_t limit) const {
    for (;;) {
      const std::size_t p = matcher_.Next(text_, std::max(from, begin_), std::min(limit, end_));
      if (p == npos || IsAccepted(p)) return p;
      from = p + length();
    }
  }

  // The last match that ends at or before limit and begins at or after from; a rejected occurrence
  // makes the search go on before its start.
  std::size_t Previous(std::size_t from, std::size_t limit) const {
    for (;;) {
      const std::size_t p = matcher_.Previous(text_, std::max(from, begin_), std::min(limit, end_));
      if (p == npos || IsAccepted(p)) return p;
      limit = p;
    }
  }

  // Going down from start, the search wraps to the beginning and takes only occurrences that begin
  // before start; going up, it wraps to the end and takes only those that end after start.
  std::size_t WrapLimitDown(std::size_t start) const { return start + length() - 1; }
  std::size_t WrapFromUp(std::size_t start) const { return start + 1 >= length() ? start + 1 - length() : 0; }

  // The match found from start in the search direction, wrapping round the text searched.
  std::size_t Find(std::size_t start, bool down) const {
    if (down) {
      const std::size_t p = Next(start, end_);
      return p != npos ? p : Next(begin_, WrapLimitDown(start));
    }
    const std::size_t p = Previous(begin_, start);
    return p != npos ? p : Previous(WrapFromUp(start), end_);
  }

 private:
  bool IsAccepted(std::size_t p) const {
    if (!wholeWord_) return true;
    const std::size_t after = p + length();
    return (p == begin_ || IsWordDelimiter(text_[p - 1])) && (after == end_ || IsWordDelimiter(text_[after]));
  }

  std::string_view text_;
  TextMatcher matcher_;
  bool wholeWord_;
  std::size_t begin_;
  std::size_t end_;
};

bool SearchesSelection(const SearchRequest& request, TextRange selection) {
  return request.inSelection && !selection.empty();
}

// Where a search starts: the selection's end going down, its start going up, or the caret.
std::size_t StartPosition(const SearchRequest& request, TextRange selection) {
  return request.down ? selection.end : selection.start;
}

}  // namespace

std::optional<SearchMatch> FindText(std::string_view text, const SearchRequest& request, TextRange selection,
                                    std::optional<TextRange> scope) {
  const bool inSelection = SearchesSelection(request, selection);
  const Haystack hay(text, request, inSelection ? scope.value_or(selection) : TextRange{0, text.size()});
  if (hay.empty()) return std::nullopt;
  std::size_t start = std::clamp(StartPosition(request, selection), hay.begin(), hay.end());
  // A fresh search of a selection starts outside it: at its first match going down, its last going up.
  if (inSelection && !scope) start = request.down ? hay.end() : hay.begin();
  const std::size_t p = hay.Find(start, request.down);
  if (p == npos) return std::nullopt;
  return SearchMatch{p, hay.length()};
}

bool SelectionIsMatch(std::string_view text, const SearchRequest& request, TextRange selection) {
  const std::size_t n = request.text.size();
  if (n == 0 || selection.end > text.size() || selection.end - selection.start != n) return false;
  if (!TextMatcher(request.text, request.matchCase).MatchesAt(text, selection.start)) return false;
  if (!request.wholeWord) return true;
  return (selection.start == 0 || IsWordDelimiter(text[selection.start - 1])) &&
         (selection.end == text.size() || IsWordDelimiter(text[selection.end]));
}

ReplaceAllPlan PlanReplaceAll(std::string_view text, const SearchRequest& request, std::size_t replaceLength,
                              TextRange selection) {
  ReplaceAllPlan plan{{}, selection};
  const bool inSelection = SearchesSelection(request, selection);
  const Haystack hay(text, request, inSelection ? selection : TextRange{0, text.size()});
  if (hay.empty()) return plan;
  const std::size_t n = hay.length();
  std::vector<std::size_t>& found = plan.positions;
  const auto forward = [&](std::size_t from, std::size_t limit) {
    for (std::size_t p = hay.Next(from, limit); p != npos; p = hay.Next(p + n, limit)) found.push_back(p);
  };
  const auto backward = [&](std::size_t from, std::size_t limit) {
    for (std::size_t p = hay.Previous(from, limit); p != npos; p = hay.Previous(from, p)) found.push_back(p);
  };
  if (inSelection) {
    request.down ? forward(hay.begin(), hay.end()) : backward(hay.begin(), hay.end());
  } else {
    // From the start to the end of the text in the search direction, then round from the other end
    // up to the first match taken, which no later one may overlap.
    const std::size_t s = std::min(StartPosition(request, selection), text.size());
    if (request.down) {
      forward(s, text.size());
      const std::size_t limit = hay.WrapLimitDown(s);
      forward(0, found.empty() ? limit : std::min(limit, found.front()));
    } else {
      backward(0, s);
      const std::size_t from = hay.WrapFromUp(s);
      backward(found.empty() ? from : std::max(from, found.front() + n), text.size());
    }
  }
  std::sort(found.begin(), found.end());

  // Each end of the selection moves by the length change of the replacements before it; an end
  // inside a replaced match goes to the start (of the selection) or the end (of it) of the text put
  // in its place.
  const auto change = static_cast<std::int64_t>(replaceLength) - static_cast<std::int64_t>(n);
  const auto moved = [&](std::size_t at, bool isEnd) {
    const auto before = std::partition_point(found.begin(), found.end(), [&](std::size_t p) { return p + n <= at; });
    const std::int64_t shift = change * (before - found.begin());
    if (before != found.end() && *before < at) {
      const auto start = static_cast<std::size_t>(static_cast<std::int64_t>(*before) + shift);
      return isEnd ? start + replaceLength : start;
    }
    return static_cast<std::size_t>(static_cast<std::int64_t>(at) + shift);
  };
  plan.selection.start = moved(selection.start, false);
  plan.selection.end = selection.empty() ? plan.selection.start : moved(selection.end, true);
  return plan;
}

std::optional<TextRange> DocumentSearch::ScopeFor(std::string_view text, const SearchRequest& request,
                                                  TextRange selection) const {
  if (!request.inSelection || !scope_ || selection != left_ || text.size() != textLength_) return std::nullopt;
  return scope_;
}

std::optional<SearchMatch> DocumentSearch::Find(std::string_view text, const SearchRequest& request,
                                                TextRange selection) {
  last_ = request;
  const std::optional<TextRange> scope = ScopeFor(text, request, selection);
  // A match that a search of the whole text selected is no selection to search in: the search goes
  // on through the whole text (F3 repeating a search that began without a selection).
  SearchRequest effective = request;
  if (!scope && wholeTextMatch_ && selection == left_ && text.size() == textLength_) effective.inSelection = false;
  const auto match = FindText(text, effective, selection, scope);
  if (!match) return match;  // the selection stays, and so does what is being stepped through
  left_ = {match->position, match->position + match->length};
  textLength_ = text.size();
  wholeTextMatch_ = !SearchesSelection(effective, selection);
  if (wholeTextMatch_)
    scope_.reset();
  else
    scope_ = scope.value_or(selection);
  return match;
}

bool DocumentSearch::ReplacesSelection(std::string_view text, const SearchRequest& request, TextRange selection) {
  last_ = request;
  if (!ScopeFor(text, request, selection)) scope_.reset();
  return SelectionIsMatch(text, request, selection);
}

void DocumentSearch::SelectionReplaced(TextRange replaced, std::size_t replaceLength, std::size_t newTextLength) {
  if (replaced != left_) {
    scope_.reset();
    wholeTextMatch_ = false;
    return;
  }
  if (scope_) scope_->end = scope_->end + replaceLength - (replaced.end - replaced.start);
  left_ = {replaced.start, replaced.start + replaceLength};
  textLength_ = newTextLength;
}

ReplaceAllPlan DocumentSearch::PlanReplaceAll(std::string_view text, const SearchRequest& request,
                                              std::size_t replaceLength, TextRange selection) {
  last_ = request;
  const std::optional<TextRange> scope = ScopeFor(text, request, selection);
  scope_.reset();
  return ordwell::PlanReplaceAll(text, request, replaceLength, scope.value_or(selection));
}

}  // namespace ordwell
