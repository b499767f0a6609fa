#pragma once
// What the New Project dialog decides: the templates it offers, the checks of its OK button, and
// the choice the new-project command builds from.
#include <optional>
#include <string>
#include <vector>

namespace ordwell {

class Prompter;

inline constexpr const char* kEmptyProjectTemplate = "Empty Project";

struct NewProjectChoice {
  // Create: build the project from the entries. Skip: a blank untitled project. Cancel: nothing.
  enum class Outcome { Create, Skip, Cancel } outcome = Outcome::Cancel;
  std::string name;
  std::string folder;        // ends with '/'; includes the project's own folder when one was made
  std::string templatePath;  // empty for the empty project
  bool addStickyIncludes = false;
};

// "Empty Project" and the names of the "*.qxa" files directly in templatesFolder (none when it is
// missing), sorted without regard to case.
std::vector<std::string> ProjectTemplateNames(const std::string& templatesFolder);

// The project's folder for the entries, after making the folder named after the project when
// createDirectory is set. Nothing when a check refuses: the user has been told why, and the dialog
// stays open with the entries as they are.
std::optional<std::string> PrepareNewProjectFolder(const std::string& name, const std::string& location,
                                                   bool createDirectory, Prompter& prompter);

}  // namespace ordwell
