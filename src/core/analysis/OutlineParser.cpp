#include "core/analysis/OutlineParser.h"

#include <algorithm>

#include "core/app/EditorSettings.h"

namespace ordwell {
namespace {
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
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

std::vector<OutlineRegion> OutlineParser::FindRegions(std::string_view text) const {
  struct Open {
    std::size_t type;
    std::size_t regionIndex;
  };
  std::vector<OutlineRegion> regions;
  std::vector<bool> closed;
  std::vector<Open> open;
  for (std::size_t p = 0; p < text.size(); ++p) {
    if (p != 0 && text[p - 1] != '\n' && text[p - 1] != '\t') continue;
    std::size_t end = p;
    for (std::size_t t = 0; t < types_.size(); ++t) {
      if (IsKeywordAt(text, p, types_[t].end, end)) {
        const auto it = std::find_if(open.rbegin(), open.rend(), [t](const Open& o) { return o.type == t; });
        if (it != open.rend()) {
          regions[it->regionIndex].end = end;
          closed[it->regionIndex] = true;
          open.erase(std::next(it).base());
        }
        break;
      }
      if (IsKeywordAt(text, p, types_[t].start, end)) {
        open.push_back({t, regions.size()});
        regions.push_back({p, end, types_[t].caption});
        closed.push_back(false);
        break;
      }
    }
  }
  std::vector<OutlineRegion> complete;
  for (std::size_t i = 0; i < regions.size(); ++i)
    if (closed[i]) complete.push_back(std::move(regions[i]));
  return complete;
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
