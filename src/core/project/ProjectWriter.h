#pragma once
#include <string>

namespace ordwell {

struct EditorSettings;
class ProjectModel;
struct ProjectServices;

inline constexpr const char* kTempProjectName = "Temp.qxpro";

// The project file text (8-bit, CR LF). forBuild gives the temporary build project. Warnings about
// media and the icon go to services.output.
std::string ProjectFileText(const ProjectModel& project, bool forBuild, const ProjectServices& services);

// Writes the project to its file (forBuild false) or to Temp.qxpro in the temporary folder.
bool WriteProject(ProjectModel& project, bool forBuild, ProjectServices& services);

// The temporary project text for a help page's example program.
std::string HelpProjectText(const EditorSettings& settings);
// Writes the temporary project that builds a help page's example program.
bool WriteHelpProject(ProjectModel& project, ProjectServices& services);

}  // namespace ordwell
