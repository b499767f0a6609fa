#pragma once
// Which project file and line each line of the last assembled build source came from.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ordwell {

struct BuildLineMap {
  std::vector<std::int32_t> lineCounts;   // lines read from each project file, in project order
  std::int32_t totalLines = 0;            // lines of the whole build source
  std::vector<std::int32_t> editedLines;  // build-source lines (from 1) changed by joining, ascending

  bool IsEdited(std::int32_t buildLine) const;
  void Clear();
};

struct ProjectLine {
  int fileIndex;      // into the project's file list
  std::int32_t line;  // from 1
};

// The file and line of build-source line n (from 1); nothing for lines before the first or after the last.
std::optional<ProjectLine> MapBuildLine(const BuildLineMap& map, std::int64_t n);

class ProjectModel;
struct FilePlace {
  std::string file;   // relative to the project folder
  std::int32_t line;  // from 1
};
// The same as the user reads it; nothing when the line leads to no file of the project.
std::optional<FilePlace> BuildLinePlace(const BuildLineMap& map, const ProjectModel& project, std::int64_t n);

}  // namespace ordwell
