/*
 * Turns the project's stored executable value into a path, a verdict on that path and a working
 * folder, and splits the program's arguments. The path functions share one absolute form, so they
 * judge the same file. The verdict is the first problem found, worded for the user.
 */
#include "core/build/ProgramCommand.h"

#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "platform/Files.h"

namespace ordwell {

std::string ProjectExecutablePath(const ProjectModel& project) {
  return AbsoluteForm(project.executable, project.directory);
}

std::string ExecutablePathProblem(const ProjectModel& project) {
  const std::string executable = ProjectExecutablePath(project);
  const std::string subject = "The executable " + executable;
  constexpr const char* kAdvice = " Choose another executable in the project's properties.";
  if (!platform::IsFullPath(executable)) return subject + " is not a path on this system." + kAdvice;
  switch (platform::KindOfFile(executable)) {
    case platform::FileKind::Folder: return subject + " is a folder." + kAdvice;
    case platform::FileKind::Other: return subject + " is not a regular file." + kAdvice;
    // A missing file passes, since there is nothing there yet to replace.
    case platform::FileKind::Missing:
    case platform::FileKind::Regular: break;
  }
  std::vector<std::string> projectFiles{project.filePath};
  for (const ProjectFile& file : project.files()) projectFiles.push_back(file.path);
  projectFiles.insert(projectFiles.end(), project.media().begin(), project.media().end());
  projectFiles.insert(projectFiles.end(), project.cursors().begin(), project.cursors().end());
  if (!project.icon.empty()) projectFiles.push_back(AbsoluteForm(project.icon, project.directory));
  for (const std::string& path : projectFiles)
    if (!path.empty() && (path == executable || platform::SameFile(path, executable)))
      return subject + " is a file of the project (" + path + "): the build would delete it." + kAdvice;
  return {};
}

std::string ProjectProgramFolder(const ProjectModel& project, const std::string& tempFolder) {
  const std::string executable = ProjectExecutablePath(project);
  // Tests the stored value, not the absolute form, which has a folder in front: "app" runs in the
  // project folder, "bin/app" in bin.
  const bool bareName = project.executable.find('/') == std::string::npos;
  if (bareName || DirectoryOf(executable) == tempFolder) return project.directory;
  return DirectoryOf(executable);
}

// One pass with two flags: a -o "my file" gives a, -o and my file. Quotes may open inside an
// argument, so x"y z" gives xy z.
std::vector<std::string> SplitProgramArguments(std::string_view arguments) {
  std::vector<std::string> result;
  std::string current;
  bool inArgument = false, quoted = false;
  for (const char c : arguments) {
    if (c == '"') {
      quoted = !quoted;
      // Set by the quote itself, so that "" yields an empty argument instead of nothing.
      inArgument = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (inArgument) result.push_back(std::move(current));
      // A moved-from string has unspecified contents, so it is cleared before the next argument.
      current.clear();
      inArgument = false;
    } else {
      current += c;
      inArgument = true;
    }
  }
  // The last argument has no blank after it; an unclosed quote also ends here, keeping its blanks.
  if (inArgument) result.push_back(std::move(current));
  return result;
}

}  // namespace ordwell
