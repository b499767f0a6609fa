/*
 * Turns the user's answers into a result the caller acts on, both before a file is overwritten and
 * before a project is opened in a folder that cannot be written; nothing is remembered between
 * calls.
 */
#include "core/app/Environment.h"

#include "core/app/Prompter.h"
#include "platform/Files.h"

namespace ordwell {

bool PrepareOverwrite(const std::string& path, Prompter& prompter) {
  if (platform::IsReadOnly(path)) {
    const auto answer = prompter.Ask("The file " + path +
                                         " is readonly. To save the file the readonly attribute must be changed.\n\n"
                                         "Do you wish to make this file writeable?",
                                     PromptIcon::Question, PromptButtons::YesNo);
    // Any answer but Yes leaves the file read-only and gives false without a second message.
    if (answer != PromptAnswer::Yes) return false;
    if (!platform::MakeWritable(path)) {
      prompter.Tell("Could not change the file attributes, check that you have permissions to access the project file",
                    PromptIcon::Error);
      return false;
    }
  }
  // Reached both by files that were writable from the start and by those just made writable. A
  // false from here on does not restore the read-only attribute.
  if (!platform::CanReplace(path)) {
    prompter.Tell("Could not delete file " + path, PromptIcon::Error);
    return false;
  }
  return true;
}

ElevationChoice OfferElevatedRestart(Prompter& prompter, bool canElevate) {
  if (!canElevate) return ElevationChoice::OpenAnyway;
  const auto answer = prompter.Ask(
      "The project you want to open is located in a directory that the Editor does not have permission to work in. "
      "You will not be able to save work or compile unless you run Halcyte Editor under the Administrator account by "
      "using the User Account Control feature of your operating system (you may be prompted for the Administrator "
      "password).\n\nDo you wish to restart Halcyte Editor under the Administrator account?",
      PromptIcon::Warning, PromptButtons::YesNoCancel);
  if (answer == PromptAnswer::Yes) return ElevationChoice::Restart;
  if (answer == PromptAnswer::No) return ElevationChoice::OpenAnyway;
  // Cancel ends here, as does any answer other than Yes and No, so an unexpected answer opens
  // nothing.
  return ElevationChoice::Cancel;
}

bool IsCompatibilityMode() { return false; }

}  // namespace ordwell
