#pragma once
// What a source view needs of the program around it.
#include <string>
#include <vector>

namespace ordwell {
struct EditorSettings;
class ProjectModel;
class Prompter;
}  // namespace ordwell

namespace ordwell::gui {

struct EditorServices;

// A place in a document that "Go To Last Line" returns to.
struct ReturnPosition {
  std::string path;
  int line = 0;  // 1-based
};

class ViewHost {
 public:
  virtual ~ViewHost() = default;
  virtual const EditorSettings& settings() const = 0;
  virtual ProjectModel& project() = 0;
  virtual Prompter& prompter() = 0;
  virtual EditorServices editorServices() = 0;
  // Activates the document of path (matched by file name) or opens it, then goes to the 1-based line.
  virtual void OpenFileAtLine(const std::string& path, int line) = 0;
  // Process-wide: "Go To Definition" pushes, "Go To Last Line" pops.
  virtual std::vector<ReturnPosition>& returnStack() = 0;
};

}  // namespace ordwell::gui
