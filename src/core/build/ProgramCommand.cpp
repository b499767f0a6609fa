#include "core/build/ProgramCommand.h"

#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"

namespace ordwell {

std::string ProjectExecutablePath(const ProjectModel& project) {
  return AbsoluteForm(project.executable, project.directory);
}

std::string ProjectProgramFolder(const ProjectModel& project, const std::string& tempFolder) {
  const std::string executable = ProjectExecutablePath(project);
  const bool bareName = project.executable.find('/') == std::string::npos;
  if (bareName || DirectoryOf(executable) == tempFolder) return project.directory;
  return DirectoryOf(executable);
}

std::vector<std::string> SplitProgramArguments(std::string_view arguments) {
  std::vector<std::string> result;
  std::string current;
  bool inArgument = false, quoted = false;
  for (const char c : arguments) {
    if (c == '"') {
      quoted = !quoted;
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) result.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  if (inArgument) result.push_back(std::move(current));
  return result;
}

}  // namespace ordwell
