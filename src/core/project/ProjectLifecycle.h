#pragma once
// Decisions of the project commands (new, save as, close) that do not depend on windows.
#include <string>
#include <utility>
#include <vector>

namespace ordwell {

class ProjectModel;

// The project file a Save As writes: a name that does not end in ".qxpro" loses the extension of
// its file name (from the last "." of the name) and gains ".qxpro".
std::string ProjectPathForSaveAs(const std::string& chosen);

// The files a Save As into newFolder copies along: the untitled main file and everything that lies
// inside the old project folder, each to the same place below the new folder. Empty when the new
// folder is the old one or nothing needs to move.
struct ProjectCopy {
  std::string from;
  std::string to;
  bool media = false;
};
std::vector<ProjectCopy> PlanSaveAsCopies(const ProjectModel& project, const std::string& newFolder);

// The first text of a new main source file.
std::string NewSourceFileText(const std::string& projectName, const std::string& createdDate);
// "%A, %B %d, %Y" of the local date, e.g. "Monday, December 14, 2026".
std::string CreatedDateText();

// Whether LastProject follows opening and saving under a new name: not while it names the user's
// fixed start-up project (start-up task 4).
bool UpdatesLastProject(int onStartup);

}  // namespace ordwell
