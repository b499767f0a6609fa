#pragma once
// Environment checks used across the program: read-only files, elevated restart.
#include <string>

namespace ordwell {

class Prompter;

// Gets an existing file ready to be written anew. A read-only file is made writable when the user
// agrees. The old file is not deleted: our writers replace it atomically once the new content is
// complete, so a failed write never loses it; what is checked is that it can be replaced.
bool PrepareOverwrite(const std::string& path, Prompter& prompter);

enum class ElevationChoice {
  Restart,     // the program closes and starts again with administrator rights; do not open
  OpenAnyway,  // open the project although it cannot be saved there
  Cancel,      // do nothing
};
// Asks whether to restart with administrator rights for a project in a folder we may not write.
// canElevate false (no way to elevate on this system) answers as No would, without asking.
ElevationChoice OfferElevatedRestart(Prompter& prompter, bool canElevate);

// There are no compatibility layers on this platform.
bool IsCompatibilityMode();

}  // namespace ordwell
