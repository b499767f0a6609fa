#pragma once
// A source document: one source file of the dialect shown in one view. Loads and saves through the
// view's editor control, keeps the " *" title marker, links to the project's file list and
// notices when another program changes its file.
#include <QObject>
#include <QString>
#include <cstdint>
#include <string>

namespace ordwell {
class PluginEvents;
class Prompter;
class ProjectModel;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class EditorControl;

class Doc : public QObject {
  Q_OBJECT
 public:
  Doc(EditorControl& control, ProjectModel& project, const EditorSettings& settings, Prompter& prompter,
      PluginEvents* plugins, QObject* parent = nullptr);

  // A new untitled document, titled "Untitled" + number.
  void InitUntitled(int number);
  // Reads path into the control; false (with the reason) when it cannot be read.
  bool Open(const std::string& path, std::string* error);
  // Writes the text to path (8-bit, CR LF). A save under another name renames the project's entry.
  // Text with a character that 8-bit files cannot hold is not written: the user is told which.
  bool Save(const std::string& path);
  // Reloads from disk when another program changed the file and the user agrees.
  void CheckForOutsideChange();

  const std::string& path() const { return path_; }
  bool hasFile() const { return hasFile_; }
  bool isModified() const { return modified_; }
  QString title() const { return title_; }
  // The encoding of the file as it was read: "UTF-16" until the first save, else "Windows-1252".
  QString encodingName() const { return readAsUtf16_ ? "UTF-16" : "Windows-1252"; }
  void SetReloadDeclined(bool declined) { reloadDeclined_ = declined; }
  // Moves an untitled or temporary document's path into another folder (the project's), where a
  // copy of its file already lies.
  void SetPath(const std::string& path);

 Q_SIGNALS:
  void titleChanged();
  // The document was saved under a new name while its old name was a project file.
  void projectFileRenamed(const std::string& oldPath, const std::string& newPath);

 private:
  void SetModifiedFlag(bool modified);
  void AttachToProject();
  void ReadInto(const std::string& bytes);  // a file's bytes

  EditorControl& control_;
  ProjectModel& project_;
  const EditorSettings& settings_;
  Prompter& prompter_;
  PluginEvents* plugins_;
  std::string path_;
  bool readAsUtf16_ = false;
  QString title_;
  std::int64_t fileTime_ = 0;
  bool hasFile_ = false;
  bool modified_ = false;
  bool reloadDeclined_ = false;
};

}  // namespace ordwell::gui
