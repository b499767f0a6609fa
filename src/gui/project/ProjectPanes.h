#pragma once
// What the project commands do to the panes that show the project (explorer and properties), on
// top of what the project file reader does through ProjectViews.
#include <string>

#include "core/project/ProjectViews.h"

namespace ordwell::gui {

class ProjectPanes : public ProjectViews {
 public:
  // The explorer back to its bare root.
  virtual void ResetExplorer() = 0;
  // After the project moved to folder: entries that now lie in it become bare names.
  virtual void RebaseExplorer(const std::string& folder) = 0;
  // Shows path as the file it now is (a document saved under a new name).
  virtual void RenameInExplorer(const std::string& oldPath, const std::string& newPath) = 0;
};

}  // namespace ordwell::gui
