/*
 * Moves a source file between the disk and the editor control and keeps path, title, file time and
 * modified flag in step with it. Open and the reload share ReadInto. The control's
 * modificationChanged signal drives SetModifiedFlag, which puts the " *" on the title or takes it
 * off. The file time noted at each load or save is what CheckForOutsideChange compares with the
 * disk.
 */
#include "gui/editor/Doc.h"

#include "core/app/EditorSettings.h"
#include "core/app/Environment.h"
#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/backup/Backup.h"
#include "core/editor/SourceFile.h"
#include "core/plugins/PluginEvents.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorControl.h"
#include "platform/Files.h"

namespace ordwell::gui {

Doc::Doc(EditorControl& control, ProjectModel& project, const EditorSettings& settings, Prompter& prompter,
         PluginEvents* plugins, QObject* parent)
    : QObject(parent),
      control_(control),
      project_(project),
      settings_(settings),
      prompter_(prompter),
      plugins_(plugins) {
  connect(&control_, &QsciScintilla::modificationChanged, this, &Doc::SetModifiedFlag);
}

void Doc::InitUntitled(int number) {
  title_ = QString("Untitled%1").arg(number);
  Q_EMIT titleChanged();
}

void Doc::ReadInto(const std::string& bytes) {
  readAsUtf16_ = LooksLikeUtf16(bytes);
  control_.SetUtf8Text(DecodeSourceFileToUtf8(bytes));
  // Replacing the text counts as an edit, so the unmodified state is set after it.
  control_.setModified(false);
}

bool Doc::Open(const std::string& path, std::string* error) {
  if (plugins_) plugins_->NotifyPlugins(PluginEvent::DocumentReading);
  std::string bytes;
  // The file is read in full before the control, path or title change, so a failed open leaves
  // them as they were.
  if (const platform::ReadResult read = platform::ReadFile(path, bytes, kSourceFileRules); !read) {
    if (error) *error = read.error;
    return false;
  }
  ReadInto(bytes);
  if (plugins_) plugins_->NotifyPlugins(PluginEvent::DocumentRead);
  BackupOnLoad(path);
  path_ = path;
  hasFile_ = true;
  fileTime_ = platform::ModificationTime(path).value_or(0);
  title_ = ToQString(FileNameOf(path));
  modified_ = false;
  AttachToProject();
  Q_EMIT titleChanged();
  return true;
}

void Doc::AttachToProject() {
  const int index = project_.FindFile(path_);
  if (index < 0) {
    // Drops a listener that an earlier path may have installed.
    control_.SetCaretLineListener({});
    return;
  }
  // The caret's line is remembered in the project's entry, looked up by path because entries move.
  control_.SetCaretLineListener([this](int line) {
    const int entry = project_.FindFile(path_);
    if (entry >= 0) project_.SetFileLine(entry, line);
  });
  const int remembered = project_.files()[static_cast<std::size_t>(index)].line;
  if (remembered > 0 && settings_.GoToRememberedLine)
    control_.GoToLineAndHighlight(remembered + 1);
  else if (remembered < 0)
    control_.GoToLineAndHighlight(1 - remembered);
}

bool Doc::Save(const std::string& path) {
  // Checked before the disk is touched, so a refusal leaves the existing file as it is.
  if (const auto unsavable = FindUnsavableCharacter(control_.Utf8View())) {
    prompter_.Tell(UnsavableCharacterMessage(FileNameOf(path), *unsavable), PromptIcon::Error);
    return false;
  }
  if (platform::FileExists(path) && !PrepareOverwrite(path, prompter_)) return false;
  if (plugins_) plugins_->NotifyPlugins(PluginEvent::DocumentWriting);
  std::string error;
  if (!platform::WriteFileAtomic(path, EncodeSourceFile(control_.Text8()), &error)) {
    prompter_.Tell("Could not save " + path + ": " + error, PromptIcon::Error);
    return false;
  }
  if (plugins_) plugins_->NotifyPlugins(PluginEvent::DocumentWritten);
  if (path != path_) {
    // The entry has to be looked up before path_ changes, and renamed before AttachToProject
    // searches for the new path. An untitled document has no old path and so no entry to rename.
    const int index = path_.empty() ? -1 : project_.FindFile(path_);
    const std::string oldPath = path_;
    path_ = path;
    if (index >= 0) {
      project_.SetFilePath(index, path);
      AttachToProject();
      Q_EMIT projectFileRenamed(oldPath, path);
    }
  }
  hasFile_ = true;
  readAsUtf16_ = false;
  // A save settles an earlier refusal to reload, so later outside changes are asked about again.
  reloadDeclined_ = false;
  // Taken after the write, or the document's own save would look like an outside change.
  fileTime_ = platform::ModificationTime(path).value_or(0);
  title_ = ToQString(FileNameOf(path));
  modified_ = false;
  control_.setModified(false);
  Q_EMIT titleChanged();
  return true;
}

void Doc::SetPath(const std::string& path) {
  path_ = path;
  // The file it shows now is the copy, whose time is its own: the old one would read as a change.
  fileTime_ = platform::ModificationTime(path).value_or(0);
  title_ = ToQString(FileNameOf(path));
  // The title was just rebuilt from the bare file name, so the marker has to be put back.
  if (modified_ && hasFile_) title_ += " *";
  Q_EMIT titleChanged();
}

void Doc::SetModifiedFlag(bool modified) {
  // The marker is added only on the step from unmodified to modified, so it cannot pile up, and a
  // document without a file gets none.
  if (modified && !modified_ && hasFile_) title_ += " *";
  if (!modified && modified_ && title_.endsWith(" *")) title_.chop(2);
  modified_ = modified;
  Q_EMIT titleChanged();
}

void Doc::CheckForOutsideChange() {
  if (!hasFile_ || reloadDeclined_) return;
  const std::int64_t time = platform::ModificationTime(path_).value_or(0);
  // Zero stands for a time that could not be read, as for a deleted file, and raises no question.
  if (time == 0 || time == fileTime_) return;
  const auto answer = prompter_.Ask("The file contents have changed on disk, do you wish to reload the file?",
                                    PromptIcon::Warning, PromptButtons::YesNo);
  if (answer != PromptAnswer::Yes) {
    reloadDeclined_ = true;
    return;
  }
  std::string bytes;
  if (const platform::ReadResult read = platform::ReadFile(path_, bytes, kSourceFileRules); !read) {
    prompter_.Tell("Could not reload " + path_ + ": " + read.error, PromptIcon::Error);
    reloadDeclined_ = true;
    return;
  }
  ReadInto(bytes);
  // This is the time read before the question, so a write that came later with another time is
  // noticed at the next check.
  fileTime_ = time;
}

}  // namespace ordwell::gui
