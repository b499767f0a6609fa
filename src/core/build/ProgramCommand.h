#pragma once
// Where a build's program is written, where it runs, and the arguments it is given.
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

class ProjectModel;

// The project's executable in absolute form: a relative value lies below the project folder.
std::string ProjectExecutablePath(const ProjectModel& project);

// The working folder of a project build's program: the project folder when the executable is stored
// as a bare file name or is written straight into the temporary folder, else the executable's folder.
std::string ProjectProgramFolder(const ProjectModel& project, const std::string& tempFolder);

// The project's command-line arguments as separate arguments: blanks and tabs separate them, double
// quotes group blanks into one argument and are removed. No shell sees them.
std::vector<std::string> SplitProgramArguments(std::string_view arguments);

}  // namespace ordwell
