/*
 * Lists the templates, and turns a project name and location into a folder that exists. The folder
 * checks come in the order name, write access, existing project, and only then is a directory
 * made. A refusal returns nothing at that point, and a last check makes sure that the returned
 * folder is there.
 */
#include "core/project/NewProjectChecks.h"

#include <algorithm>

#include "core/app/Prompter.h"
#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {

std::vector<std::string> ProjectTemplateNames(const std::string& templatesFolder) {
  std::vector<std::string> names{kEmptyProjectTemplate};
  // The entry is appended directly to templatesFolder, which therefore has to end with '/'.
  for (const std::string& entry : platform::EntryNamesIn(templatesFolder))
    if (EndsWithNoCase(entry, ".qxa") && platform::FileExists(templatesFolder + entry)) names.push_back(entry);
  // The empty project is sorted in with the files, so look for its text, not for index 0.
  std::sort(names.begin(), names.end(), FileNameLess);
  return names;
}

std::optional<std::string> PrepareNewProjectFolder(const std::string& name, const std::string& location,
                                                   bool createDirectory, Prompter& prompter) {
  // The name becomes a file name (and a folder name): a separator would put the project elsewhere.
  if (name.find('/') != std::string::npos) {
    prompter.Tell("The project name cannot contain the character /", PromptIcon::Error);
    return std::nullopt;
  }
  std::string folder = WithTrailingSlash(location);
  // A location that does not exist passes here and is caught by the later checks.
  if (platform::IsDirectory(folder) && !platform::CanAccess(folder, platform::Access::Write)) {
    prompter.Tell(
        "The selected path cannot be used because the Editor does not have permission to access this directory. "
        "You should either:\n1). Ensure your project is in a path with write permissions\n2). Run the Editor with "
        "administrative permissions (not recommended)",
        PromptIcon::Error);
    return std::nullopt;
  }
  if (createDirectory) {
    folder += name + "/";
    // For /p/ and Game this tests the folder /p/Game/ and, with the slash cut off, a plain file
    // /p/Game, whose name would block the folder.
    if (platform::IsDirectory(folder) || platform::FileExists(folder.substr(0, folder.size() - 1))) {
      prompter.Tell(
          "The selected project name already exists. Please choose another project name or rename/move/delete the "
          "existing project first",
          PromptIcon::Error);
      return std::nullopt;
    }
    // One level only: a location that does not exist is refused below, not made.
    const bool created = platform::IsDirectory(WithTrailingSlash(location)) && platform::MakeDirectories(folder);
    if (!created &&
        prompter.Ask("Could not create directory, do you wish to continue?\n\nIf you are using Windows Vista/7 then "
                     "either:\n1). Ensure your project is in a path with write permissions\n2). Run the Editor with "
                     "administrative permissions (not recommended)",
                     PromptIcon::Error, PromptButtons::YesNo) != PromptAnswer::Yes)
      return std::nullopt;
  }
  // Answering Yes above does not skip this: a folder that could not be made and is not there still
  // ends in a refusal.
  if (!platform::IsDirectory(folder)) {
    prompter.Tell("The directory specified does not exist", PromptIcon::Error);
    return std::nullopt;
  }
  return folder;
}

}  // namespace ordwell
