#pragma once
#include <string>

namespace ordwell {

class ProjectModel;
struct ProjectServices;

// Loads a project file into the model (which the caller has reset), shows its files in the panes
// and opens the main file. Returns false when the file cannot be read (after telling the user).
bool ReadProject(ProjectModel& project, const std::string& path, ProjectServices& services);

}  // namespace ordwell
