#include "core/analysis/OutlineParser.h"

#include <algorithm>

#include "core/app/EditorSettings.h"

namespace ordwell {
namespace {

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// A line that the last edit put in: its level is not known yet, so it always counts as changed.
constexpr FoldLevel kUnknownLevel{-1, -1};

// Pairs the block keywords of a text: an end keyword closes the latest unclosed start of its type,
// and a start that is never closed makes no region. Calls paired(start, end) with the positions in
// keywords of each pair, in the order of the start keywords.
template <class Keyword, class Paired>
void PairKeywords(const std::vector<Keyword>& keywords, std::size_t typeCount, Paired paired) {
  constexpr std::size_t kUnclosed = static_cast<std::size_t>(-1);
  std::vector<std::vector<std::size_t>> open(typeCount);  // by type: the unclosed starts, latest last
  std::vector<std::size_t> closer(keywords.size(), kUnclosed);
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    std::vector<std::size_t>& starts = open[keywords[i].type];
    if (!keywords[i].end) {
      starts.push_back(i);
    } else if (!starts.empty()) {
      closer[starts.back()] = i;
      starts.pop_back();
    }
  }
  for (std::size_t i = 0; i < keywords.size(); ++i)
    if (closer[i] != kUnclosed) paired(i, closer[i]);
}

}  // namespace

bool OutlineParser::IsKeywordAt(std::string_view text, std::size_t position, std::string_view keyword,
                                std::size_t& end) {
  end = position;
  if (keyword.empty() || position > text.size() || text.size() - position < keyword.size()) return false;
  if (position != 0 && text[position - 1] != '\n' && text[position - 1] != '\t') return false;
  for (std::size_t i = 0; i < keyword.size(); ++i)
    if (Upper(text[position + i]) != keyword[i]) return false;
  const std::size_t after = position + keyword.size();
  if (after < text.size() && text[after] != '\n' && text[after] != ' ') return false;
  end = after - 1;
  return true;
}

template <class Found>
void OutlineParser::ForEachKeyword(std::string_view line, Found found) const {
  // Keywords stand at the start of the line or right after a tab.
  for (std::size_t position = 0; position <= line.size();) {
    std::size_t end = position;
    for (std::size_t t = 0; t < types_.size(); ++t) {
      if (IsKeywordAt(line, position, types_[t].end, end)) {
        found(position, t, true);
        break;
      }
      if (IsKeywordAt(line, position, types_[t].start, end)) {
        found(position, t, false);
        break;
      }
    }
    const std::size_t tab = line.find('\t', position);
    if (tab == std::string_view::npos) break;
    position = tab + 1;
  }
}

std::vector<OutlineRegion> OutlineParser::FindRegions(std::string_view text) const {
  struct Found {
    std::size_t offset;
    std::size_t type;
    bool end;
  };
  std::vector<Found> keywords;
  for (std::size_t lineStart = 0; lineStart <= text.size();) {
    const std::size_t lineFeed = std::min(text.find('\n', lineStart), text.size());
    ForEachKeyword(text.substr(lineStart, lineFeed - lineStart), [&](std::size_t position, std::size_t type, bool end) {
      keywords.push_back({lineStart + position, type, end});
    });
    lineStart = lineFeed + 1;
  }
  std::vector<OutlineRegion> regions;
  PairKeywords(keywords, types_.size(), [&](std::size_t start, std::size_t end) {
    const OutlineBlockType& type = types_[keywords[start].type];
    regions.push_back({keywords[start].offset, keywords[end].offset + type.end.size() - 1, type.caption});
  });
  return regions;
}

void OutlineParser::AddKeywordsOfLines(std::string_view lines, int first, int count, std::vector<Keyword>& out) const {
  std::size_t lineStart = 0;
  for (int k = 0; k < count; ++k) {
    const std::size_t from = std::min(lineStart, lines.size());
    const std::size_t lineFeed = std::min(lines.find('\n', from), lines.size());
    ForEachKeyword(lines.substr(from, lineFeed - from), [&](std::size_t, std::size_t type, bool end) {
      out.push_back({first + k, static_cast<std::uint16_t>(type), end});
    });
    lineStart = lineFeed + 1;
  }
}

std::vector<OutlineParser::Region> OutlineParser::PairedRegions() const {
  std::vector<Region> regions;
  PairKeywords(keywords_, types_.size(), [&](std::size_t start, std::size_t end) {
    if (keywords_[end].line > keywords_[start].line)
      regions.push_back({keywords_[start].line, keywords_[end].line, keywords_[start].type});
  });
  return regions;
}

LineSpan OutlineParser::Parse(std::string_view text) {
  const int lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
  keywords_.clear();
  AddKeywordsOfLines(text, 0, lines, keywords_);
  regions_ = PairedRegions();
  levels_.assign(static_cast<std::size_t>(lines), kUnknownLevel);
  Relevel(0, lines);
  return {0, lines};
}

LineSpan OutlineParser::Update(int first, int removed, int inserted, std::string_view newLines) {
  const int lines = static_cast<int>(levels_.size());
  first = std::clamp(first, 0, lines);
  removed = std::clamp(removed, 0, lines - first);
  inserted = std::max(inserted, 0);
  const int shift = inserted - removed;

  // The keywords of the replaced lines give way to those of the new ones; later ones move.
  const auto byLine = [](const Keyword& keyword, int line) { return keyword.line < line; };
  const auto from = std::lower_bound(keywords_.begin(), keywords_.end(), first, byLine);
  const auto to = std::lower_bound(from, keywords_.end(), first + removed, byLine);
  for (auto it = to; it != keywords_.end(); ++it) it->line += shift;
  std::vector<Keyword> fresh;
  AddKeywordsOfLines(newLines, first, inserted, fresh);
  keywords_.insert(keywords_.erase(from, to), fresh.begin(), fresh.end());

  // The lines put in take the places of those taken out; only a change of their number moves the rest.
  const int kept = std::min(removed, inserted);
  std::fill_n(levels_.begin() + first, kept, kUnknownLevel);
  levels_.erase(levels_.begin() + first + kept, levels_.begin() + first + removed);
  levels_.insert(levels_.begin() + first + kept, static_cast<std::size_t>(inserted - kept), kUnknownLevel);

  // The regions before and after the edit, in the lines of the new text (a line that the edit
  // replaced becomes the first new one). Only the lines of a region that the edit opened, closed or
  // changed, and the new lines themselves, can change level. Both lists are in the order of their
  // start keywords, so what the edit left alone is at their beginning and at their end.
  std::vector<Region> before = std::move(regions_);
  const auto moved = [&](int line) { return line < first ? line : line >= first + removed ? line + shift : first; };
  for (Region& region : before) region = {moved(region.start), moved(region.end), region.type};
  regions_ = PairedRegions();
  const std::vector<Region>& after = regions_;
  std::size_t head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  std::size_t tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  int spanFirst = first, spanEnd = first + inserted;
  const auto widen = [&](const std::vector<Region>& regions) {
    for (std::size_t i = head; i < regions.size() - tail; ++i) {
      spanFirst = std::min(spanFirst, regions[i].start);
      spanEnd = std::max(spanEnd, regions[i].end + 1);
    }
  };
  widen(before);
  widen(after);
  return Relevel(spanFirst, spanEnd);
}

LineSpan OutlineParser::Relevel(int first, int end) {
  const int lines = static_cast<int>(levels_.size());
  first = std::clamp(first, 0, lines);
  end = std::clamp(end, first, lines);
  const std::size_t count = static_cast<std::size_t>(end - first);
  // A region encloses the lines after its first up to its last: the depth rises on the line after
  // it opens and falls on the line after it closes.
  std::vector<int> rise(count, 0);
  std::vector<int> header(count, -1);
  int depth = 0;
  for (const Region& region : regions_) {
    if (region.start < first && first <= region.end) ++depth;
    if (region.start + 1 > first && region.start + 1 < end) ++rise[static_cast<std::size_t>(region.start + 1 - first)];
    if (region.end + 1 > first && region.end + 1 < end) --rise[static_cast<std::size_t>(region.end + 1 - first)];
    if (region.start >= first && region.start < end && header[static_cast<std::size_t>(region.start - first)] < 0)
      header[static_cast<std::size_t>(region.start - first)] = region.type;
  }
  LineSpan changed;
  for (int line = first; line < end; ++line) {
    const std::size_t k = static_cast<std::size_t>(line - first);
    depth += rise[k];
    const FoldLevel level{depth, header[k]};
    FoldLevel& current = levels_[static_cast<std::size_t>(line)];
    if (current == level) continue;
    current = level;
    if (changed.empty()) changed.first = line;
    changed.end = line + 1;
  }
  return changed;
}

std::vector<OutlineBlockType> EnabledBlockTypes(const EditorSettings& s) {
  std::vector<OutlineBlockType> types;
  const auto add = [&](bool on, const char* start, const char* end, const char* caption) {
    if (on) types.push_back({start, end, caption});
  };
  add(s.CollapseFunctions, "FUNCTION", "ENDFUNCTION", "Function...");
  add(s.CollapseForLoops, "FOR", "NEXT", "For...");
  add(s.CollapseCommentBlocks, "REMSTART", "REMEND", "Remark...");
  add(s.CollapseWhileLoops, "WHILE", "ENDWHILE", "While...");
  add(s.CollapseRepeatLoops, "REPEAT", "UNTIL", "Repeat...");
  add(s.CollapseTypeDeclarations, "TYPE", "ENDTYPE", "Type...");
  return types;
}

}  // namespace ordwell
