/*
 * Keeps the project's lists and the one flag that tells whether there is something to save. Apart
 * from the caret line, a list operation finds its entry by exact text or by index, changes it and
 * marks the project modified; when nothing is found it returns early and the flag stays as it was.
 * The add operations do not look for duplicates and the searches stop at the first match, so a
 * caller that wants unique entries has to search first. Removals and swaps make indexes found
 * earlier unreliable.
 */
#include "core/project/ProjectModel.h"

#include <algorithm>
#include <utility>

#include "core/app/EditorSettings.h"
#include "core/support/Invariant.h"

namespace ordwell {
namespace {

int IndexOf(const std::vector<std::string>& list, const std::string& value) {
  const auto it = std::find(list.begin(), list.end(), value);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// The result tells whether something was removed, so that callers mark a change only then.
bool Erase(std::vector<std::string>& list, const std::string& value) {
  const int index = IndexOf(list, value);
  if (index < 0) return false;
  list.erase(list.begin() + index);
  return true;
}

}  // namespace

int ProjectModel::FindFile(const std::string& path) const {
  for (std::size_t i = 0; i < files_.size(); ++i)
    if (files_[i].path == path) return static_cast<int>(i);
  return -1;
}

void ProjectModel::AddFile(ProjectFile file) {
  files_.push_back(std::move(file));
  MarkModified();
}

void ProjectModel::SetMainFile(int index) {
  // Callers pass the index of a file they found in this list.
  if (!ORDWELL_INVARIANT(index >= 0 && index < static_cast<int>(files_.size())) || files_.size() == 1) return;
  // The former main file takes the vacated place and the files in between keep their indexes.
  std::swap(files_[0], files_[static_cast<std::size_t>(index)]);
  MarkModified();
}

void ProjectModel::SetFilePath(int index, const std::string& path) {
  if (!ORDWELL_INVARIANT(index >= 0 && index < static_cast<int>(files_.size()))) return;
  files_[static_cast<std::size_t>(index)].path = path;
  MarkModified();
}

void ProjectModel::SetFileLine(int index, std::int32_t line) {
  // An index outside the list is ignored, so the -1 of a failed FindFile may be passed straight
  // in.
  if (index >= 0 && index < static_cast<int>(files_.size())) files_[static_cast<std::size_t>(index)].line = line;
}

void ProjectModel::RemoveFile(const std::string& path) {
  // With directory /p/, main.qxa is looked up as /p/main.qxa; a path with any '/' is used as
  // given.
  const std::string full = path.find('/') == std::string::npos ? directory + path : path;
  const int index = FindFile(full);
  if (index < 0) return;
  files_.erase(files_.begin() + index);
  MarkModified();
}

void ProjectModel::ClearFiles() {
  files_.clear();
  MarkModified();
}

int ProjectModel::FindMedia(const std::string& path) const { return IndexOf(media_, path); }
void ProjectModel::AddMedia(const std::string& path) {
  media_.push_back(path);
  MarkModified();
}
void ProjectModel::RemoveMedia(const std::string& path) {
  if (Erase(media_, path)) MarkModified();
}

void ProjectModel::SetMediaPath(int index, const std::string& path) {
  if (!ORDWELL_INVARIANT(index >= 0 && index < static_cast<int>(media_.size()))) return;
  media_[static_cast<std::size_t>(index)] = path;
  MarkModified();
}

int ProjectModel::FindCursor(const std::string& path) const { return IndexOf(cursors_, path); }
void ProjectModel::AddCursor(const std::string& path) {
  cursors_.push_back(path);
  MarkModified();
}
void ProjectModel::RemoveCursor(const std::string& path) {
  if (Erase(cursors_, path)) MarkModified();
}

int ProjectModel::FindToDo(const std::string& text) const {
  // The comparison skips the state character: "Fix menu" matches both "0Fix menu" and "1Fix menu".
  // An item has to hold at least that character, since compare throws when its start lies past the
  // end.
  for (std::size_t i = 0; i < toDo_.size(); ++i)
    if (toDo_[i].compare(1, std::string::npos, text) == 0) return static_cast<int>(i);
  return -1;
}

void ProjectModel::AddToDo(const std::string& item) {
  toDo_.push_back(item);
  MarkModified();
}

void ProjectModel::RemoveToDo(const std::string& text) {
  const int index = FindToDo(text);
  if (index < 0) return;
  toDo_.erase(toDo_.begin() + index);
  MarkModified();
}

void ProjectModel::SetToDoDone(const std::string& text, bool done) {
  const int index = FindToDo(text);
  if (index < 0) return;
  // Only the first character is overwritten; setting the state it already has also counts as a
  // change.
  toDo_[static_cast<std::size_t>(index)][0] = done ? '1' : '0';
  MarkModified();
}

void ProjectModel::RenameToDo(const std::string& text, const std::string& newText) {
  const int index = FindToDo(text);
  if (index < 0) return;
  auto& item = toDo_[static_cast<std::size_t>(index)];
  item = item.substr(0, 1) + newText;
  MarkModified();
}

void ProjectModel::MoveToDoUp(const std::string& text) {
  const int index = FindToDo(text);
  // Covers both an absent item (-1) and the top one (0), which has nowhere to go.
  if (index <= 0) return;
  std::swap(toDo_[static_cast<std::size_t>(index)], toDo_[static_cast<std::size_t>(index - 1)]);
  MarkModified();
}

void ProjectModel::MoveToDoDown(const std::string& text) {
  const int index = FindToDo(text);
  if (index < 0 || index + 1 >= static_cast<int>(toDo_.size())) return;
  std::swap(toDo_[static_cast<std::size_t>(index)], toDo_[static_cast<std::size_t>(index + 1)]);
  MarkModified();
}

void ProjectModel::ClearComments() {
  comments_.clear();
  MarkModified();
}

void ProjectModel::AddComment(const std::string& line) {
  comments_.push_back(line);
  MarkModified();
}

void ProjectModel::SetComments(std::vector<std::string> lines) {
  // Equal lines leave the flag alone, unlike ClearComments followed by AddComment, which marks a
  // change even when the text ends up the same.
  if (lines == comments_) return;
  comments_ = std::move(lines);
  MarkModified();
}

// Overwrites the build fields without marking a change; ApplyDefaultsToProject compares before and
// after to decide that. A field added here also belongs in that comparison.
void ApplyProjectDefaults(ProjectModel& p, const EditorSettings& s) {
  p.executable = s.QXPropertyExe;
  p.buildType = s.QXPropertyBuildType;
  p.appTitle = s.QXPropertyTitle;
  p.graphicsMode = s.QXPropertyScreenType;
  p.fullscreenResolution = s.QXPropertyFullResolution;
  p.windowResolution = s.QXPropertyWindowResolution;
  p.icon = s.QXPropertyIcon;
  p.version = s.QXPropertyFileVersion;
  p.internalVersion = s.QXPropertyInternalVersion;
  p.verComments = s.QXPropertyFileComments;
  p.company = s.QXPropertyFileCompany;
  p.description = s.QXPropertyFileDescription;
  p.copyright = s.QXPropertyFileCopyright;
  p.compressMedia = s.QXPropertyCompressMedia;
  p.encryptMedia = s.QXPropertyEncryptMedia;
  p.removeSafetyCode = s.RemoveSafetyCode;
  p.safeArrays = s.SafeArrays;
  p.localTempFolder = s.LocalTempFolder;
  p.externaliseDlls = s.ExternaliseDLLS;
}

void ResetProject(ProjectModel& p, const EditorSettings& s, const std::string& tempFolder) {
  // Replacing the whole object drops the lists and the file path together, so it has to come
  // before the name, directory and defaults are filled in.
  p = ProjectModel{};
  p.name = s.QXPropertyTitle;
  p.directory = tempFolder;
  ApplyProjectDefaults(p, s);
  p.ClearModified();
}

}  // namespace ordwell
