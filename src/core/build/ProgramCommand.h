#pragma once
// Where a build's program is written, where it runs, and the arguments it is given.
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

class ProjectModel;

// The project's executable in absolute form: a relative value lies below the project folder.
std::string ProjectExecutablePath(const ProjectModel& project);

// Why the build must not write the project's executable where it is stored, or empty when it may:
// the build deletes the old executable first, so it must be no file of the project (the project
// file, a source, a media or cursor file, the icon), no folder and nothing but a regular file, at a
// full path of this system.
std::string ExecutablePathProblem(const ProjectModel& project);

// The working folder of a project build's program: the project folder when the executable is stored
// as a bare file name or is written straight into the temporary folder, else the executable's folder.
std::string ProjectProgramFolder(const ProjectModel& project, const std::string& tempFolder);

// The project's command-line arguments as separate arguments: blanks and tabs separate them, double
// quotes group blanks into one argument and are removed. No shell sees them.
std::vector<std::string> SplitProgramArguments(std::string_view arguments);

}  // namespace ordwell
