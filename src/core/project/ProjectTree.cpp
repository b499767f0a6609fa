/*
 * Keeps the explorer's list as display names: a path is shortened against the project folder when
 * it enters and made absolute again when its file is needed. Find compares display names exactly,
 * so two spellings with one display name count as one item. The index of the main item is stored
 * beside the list and must follow each change of it; the model's first file decides which item
 * that is.
 */
#include "core/project/ProjectTree.h"

#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/support/Invariant.h"
#include "platform/Files.h"

namespace ordwell {

std::string ProjectTree::DisplayName(const std::string& path) const {
  return RelativeToProject(path, project_.directory);
}

std::string ProjectTree::FullPath(int index) const {
  return AbsoluteForm(items_.at(static_cast<std::size_t>(index)).text, project_.directory);
}

int ProjectTree::Find(const std::string& path) const {
  const std::string name = DisplayName(path);
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].text == name) return static_cast<int>(i);
  return -1;
}

void ProjectTree::Clear() {
  items_.clear();
  main_ = -1;
}

void ProjectTree::Add(const std::string& path) {
  if (Find(path) < 0) {
    const bool exists = platform::FileExists(AbsoluteForm(path, project_.directory));
    items_.push_back({DisplayName(path), !exists});
  }
  // Runs for a path already listed too, so adding the main file again marks it anew.
  if (!project_.files().empty() && project_.files().front().path == path) MarkMain(Find(path));
}

void ProjectTree::Remove(const std::string& path) {
  const int index = Find(path);
  if (index >= 0) RemoveAt(index);
}

void ProjectTree::RemoveAt(int index) {
  if (!ORDWELL_INVARIANT(index >= 0 && index < static_cast<int>(items_.size()))) return;
  items_.erase(items_.begin() + index);
  // An item before the main one shifts it down: with main_ 3, removing item 1 leaves 2. When the
  // main item itself goes, the model's first file is looked up; if that is still the removed one,
  // no item is main.
  if (main_ == index)
    ReMarkMain();
  else if (main_ > index)
    --main_;
}

void ProjectTree::ReMarkMain() { main_ = project_.files().empty() ? -1 : Find(project_.files().front().path); }

void ProjectTree::MarkMain(int index) {
  if (index >= 0 && index < static_cast<int>(items_.size())) main_ = index;
}

void ProjectTree::Rebase() {
  for (Item& item : items_)
    if (IsAbsolutePath(item.text)) item.text = DisplayName(item.text);
}

void ProjectTree::Rename(const std::string& oldPath, const std::string& newPath) {
  const int index = Find(oldPath);
  if (index < 0 || Find(newPath) >= 0) {
    RemoveAt(index);
    Add(newPath);
    return;
  }
  items_[static_cast<std::size_t>(index)] = {DisplayName(newPath),
                                             !platform::FileExists(AbsoluteForm(newPath, project_.directory))};
  if (!project_.files().empty() && project_.files().front().path == newPath) main_ = index;
}

}  // namespace ordwell
