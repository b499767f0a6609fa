#pragma once
// What the project reader and writer need of the panes that show a project. The GUI implements
// it; where no panes exist (the command-line tool, tests) the pointer is null.
#include <string>

namespace ordwell {

// The panes of the project: explorer tree, media, cursors, to-do and comments, properties.
class ProjectViews {
 public:
  virtual ~ProjectViews() = default;
  virtual void AddToProjectTree(const std::string& path) = 0;
  virtual void AddMediaFile(const std::string& path) = 0;
  virtual void AddCursorFile(const std::string& path) = 0;
  virtual void AddToDoItem(const std::string& text, bool done) = 0;
  virtual void SetCommentsText(const std::string& text) = 0;  // lines ended by CR LF
  virtual std::string CommentsText() const = 0;
  virtual void RefreshProperties() = 0;
  virtual void ExpandProjectRoot() = 0;
};

}  // namespace ordwell
