#pragma once
#include <string>
#include <string_view>

namespace ordwell {

class ProjectModel;
struct ProjectServices;

// Loads a project file into the model (which the caller has reset), shows its files in the panes
// and opens the main file. Returns false when the file cannot be read (after telling the user).
bool ReadProject(ProjectModel& project, const std::string& path, ProjectServices& services);

// The part of ReadProject that takes the file's text into the model and the panes: properties,
// source files, media, to-do items, comments and cursors. The model's directory must be set.
void ReadProjectText(ProjectModel& project, std::string_view text, ProjectServices& services);

}  // namespace ordwell
