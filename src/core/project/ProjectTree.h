#pragma once
// The files the project explorer lists under its root: their display names, which of them are
// missing on disk, and which one is the main file. The explorer widget draws this list; the
// project's file list stays the model's, read here to mark the main file.
#include <string>
#include <vector>

namespace ordwell {

class ProjectModel;

class ProjectTree {
 public:
  struct Item {
    std::string text;  // display name
    bool missing = false;
  };

  explicit ProjectTree(const ProjectModel& project) : project_(project) {}

  const std::vector<Item>& items() const { return items_; }
  int mainIndex() const { return main_; }  // -1 when no item is the main file

  // A path in the project folder shows as its file name, one below it relative to the folder, any
  // other as the full path.
  std::string DisplayName(const std::string& path) const;
  // The file an item stands for: its text below the project folder unless the text is a full path.
  std::string FullPath(int index) const;
  int Find(const std::string& path) const;  // by display name; -1 when absent

  void Clear();
  // Appends the path unless an item already shows its display name. The project's first file
  // becomes the main item.
  void Add(const std::string& path);
  void Remove(const std::string& path);
  void RemoveAt(int index);
  // The project's first file becomes the main item (none when the project has no files).
  void ReMarkMain();
  void MarkMain(int index);
  // After the project folder changed: full paths that now lie in it show as relative names.
  void Rebase();
  // A file of the project now has another path; its item keeps its place.
  void Rename(const std::string& oldPath, const std::string& newPath);

 private:
  const ProjectModel& project_;
  std::vector<Item> items_;
  int main_ = -1;
};

}  // namespace ordwell
