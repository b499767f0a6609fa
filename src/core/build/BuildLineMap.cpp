#include "core/build/BuildLineMap.h"

#include <algorithm>

namespace ordwell {

bool BuildLineMap::IsEdited(std::int32_t buildLine) const {
  return std::binary_search(editedLines.begin(), editedLines.end(), buildLine);
}

void BuildLineMap::Clear() {
  lineCounts.clear();
  totalLines = 0;
  editedLines.clear();
}

std::optional<ProjectLine> MapBuildLine(const BuildLineMap& map, std::int64_t n) {
  if (n < 1) return std::nullopt;
  std::int64_t before = 0;
  for (std::size_t file = 0; file < map.lineCounts.size(); ++file) {
    const std::int64_t through = before + map.lineCounts[file];
    if (n <= through) return ProjectLine{static_cast<int>(file), static_cast<std::int32_t>(n - before)};
    before = through;
  }
  return std::nullopt;
}

}  // namespace ordwell
