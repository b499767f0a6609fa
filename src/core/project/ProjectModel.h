#pragma once
// The open project: its source files, media, cursors, build properties, to-do list and comments.
#include <cstdint>
#include <string>
#include <vector>

namespace ordwell {

struct EditorSettings;

struct ProjectFile {
  std::string path;  // absolute
  // 0 or more: the 0-based caret line the editor returns to. -k: a new file, opened on 0-based line k;
  // no line key is written for it.
  std::int32_t line = 0;
};

class ProjectModel {
 public:
  // Properties. Editing them directly is for the reader and the properties pane, which mark the change.
  std::string name;
  std::string directory;  // ends with '/'
  std::string filePath;   // empty for a project never saved
  std::string writePath;  // where the last project write went
  std::string finalSource;
  std::string executable;  // relative to directory, or absolute
  std::string buildType;
  std::string appTitle;
  std::string graphicsMode;
  std::string fullscreenResolution;
  std::string windowResolution;
  std::string icon;
  std::string commandLineArguments;
  std::string version;
  std::string internalVersion;
  std::string verComments;
  std::string company;
  std::string description;
  std::string copyright;
  bool compressMedia = false;
  bool encryptMedia = false;
  bool removeSafetyCode = false;
  bool safeArrays = true;
  bool localTempFolder = false;
  bool externaliseDlls = false;
  bool debugRun = false;  // set while a debug or step-through build writes its files

  // Whether the user has changes to save. Everything that changes the project goes through these.
  bool modified() const { return modified_; }
  void MarkModified() { modified_ = true; }
  void ClearModified() { modified_ = false; }  // saved, read, or reset

  const std::vector<ProjectFile>& files() const { return files_; }
  const std::vector<std::string>& media() const { return media_; }
  const std::vector<std::string>& cursors() const { return cursors_; }
  const std::vector<std::string>& toDo() const { return toDo_; }  // "1" done / "0" open, then the text
  const std::vector<std::string>& comments() const { return comments_; }

  // Every operation that changes a list sets modified; lookups do not.
  int FindFile(const std::string& path) const;  // exact; -1 when absent
  void AddFile(ProjectFile file);
  void SetMainFile(int index);  // swaps with element 0 when there is more than one file
  void SetFilePath(int index, const std::string& path);
  // Remembering the caret line is not a change the user has to save.
  void SetFileLine(int index, std::int32_t line);
  void RemoveFile(const std::string& path);  // a bare file name is taken below the project directory
  void ClearFiles();

  int FindMedia(const std::string& path) const;
  void AddMedia(const std::string& path);
  void RemoveMedia(const std::string& path);
  void SetMediaPath(int index, const std::string& path);

  int FindCursor(const std::string& path) const;
  void AddCursor(const std::string& path);
  void RemoveCursor(const std::string& path);

  // To-do items are matched by their text (everything after the first character).
  int FindToDo(const std::string& text) const;
  void AddToDo(const std::string& item);  // "1" or "0" followed by the text
  void RemoveToDo(const std::string& text);
  void SetToDoDone(const std::string& text, bool done);
  void RenameToDo(const std::string& text, const std::string& newText);
  void MoveToDoUp(const std::string& text);
  void MoveToDoDown(const std::string& text);

  void ClearComments();
  void AddComment(const std::string& line);
  void SetComments(std::vector<std::string> lines);

 private:
  std::vector<ProjectFile> files_;
  std::vector<std::string> media_;
  std::vector<std::string> cursors_;
  std::vector<std::string> toDo_;
  std::vector<std::string> comments_;
  bool modified_ = false;
};

// The build properties from the new-project defaults of the settings.
void ApplyProjectDefaults(ProjectModel& project, const EditorSettings& settings);
// The empty project: defaults, no files, directory = the temporary folder, not modified.
void ResetProject(ProjectModel& project, const EditorSettings& settings, const std::string& tempFolder);

}  // namespace ordwell
