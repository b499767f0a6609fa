/*
 * Finds the project file and line behind a build-source line by adding up the per-file line counts
 * until the sum reaches it, and turns the file index into a path for the user.
 */
#include "core/build/BuildLineMap.h"

#include <algorithm>

#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"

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

std::optional<FilePlace> BuildLinePlace(const BuildLineMap& map, const ProjectModel& project, std::int64_t n) {
  const auto place = MapBuildLine(map, n);
  // The map describes the last assembled source, so the project may list fewer files by now.
  if (!place || place->fileIndex >= static_cast<int>(project.files().size())) return std::nullopt;
  const ProjectFile& file = project.files()[static_cast<std::size_t>(place->fileIndex)];
  return FilePlace{RelativeToProject(file.path, project.directory), place->line};
}

}  // namespace ordwell
