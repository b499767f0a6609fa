#pragma once
// The build source: the project's files assembled into the one file the compiler reads, with the
// line map that leads every build-source line back to its file and line.
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

struct BuildLineMap;
class DocumentHost;
class ProjectModel;
struct ProjectServices;

inline constexpr const char* kPlaceholderLine =
    "// Editor placeholder to ensure line count works correctly with line concatenation";

struct AssemblyFlags {
  bool joinContinuations = false;  // lines ending in "_" continue on the next line
  bool debugRun = false;           // mark the lines before breakpoints
  bool stepThrough = false;        // mark every line
};

// Appends the build-source lines of one file's text (8-bit) to out and records the file in map.
// breakpointRows: the 0-based rows of the file's open view, or null when none were taken.
void AssembleFileText(std::string_view text, const AssemblyFlags& flags, const std::vector<int>* breakpointRows,
                      BuildLineMap& map, std::string& out);

// Writes the build source of the open project into a new file of the temporary folder, which becomes
// the project's final source, and rebuilds map. Open documents give their current text unless
// modified documents are saved first. False after telling the user why.
bool AssembleProjectSource(ProjectModel& project, ProjectServices& services, bool stepThrough, BuildLineMap& map);

// Copies a help page's example program into the temporary folder as the build source.
bool AssembleHelpSource(const std::string& exampleSource, ProjectServices& services, BuildLineMap& map);

// Saves every open, modified document that is one of the project's files. False when a save failed.
bool SaveProjectDocuments(const ProjectModel& project, DocumentHost* documents);

}  // namespace ordwell
