/*
 * Passes calls from the project code on to the explorer, the properties pane or the project model,
 * which it holds by reference and which must therefore outlive it.
 */
#include "gui/project/ProjectPanesAdapter.h"

#include "core/project/ProjectModel.h"
#include "core/text/TextLines.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/CWorkSpaceBar2.h"

namespace ordwell::gui {

void ProjectPanesAdapter::AddToProjectTree(const std::string& path) { explorer_.AddFile(path); }
std::string ProjectPanesAdapter::CommentsText() const { return JoinCrLf(project_.comments()); }
void ProjectPanesAdapter::RefreshProperties() { properties_.ReloadFromProject(); }
void ProjectPanesAdapter::ExpandProjectRoot() { explorer_.ExpandRoot(); }
void ProjectPanesAdapter::ResetExplorer() { explorer_.Reset(); }

void ProjectPanesAdapter::RebaseExplorer(const std::string& folder) {
  explorer_.Rebase(folder);
  // The root is set again because the move changes its path too; a project that has no file path
  // yet shows the folder instead.
  explorer_.SetRoot(project_.name, project_.filePath.empty() ? folder : project_.filePath);
}

void ProjectPanesAdapter::RenameInExplorer(const std::string& oldPath, const std::string& newPath) {
  explorer_.RenameFile(oldPath, newPath);
}

}  // namespace ordwell::gui
