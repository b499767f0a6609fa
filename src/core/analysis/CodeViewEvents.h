#pragma once
// What the semantic parser tells the code view. Workers call these from any thread: the code view
// queues each call onto the user-interface thread. Texts travel by value.
#include <string>

namespace ordwell {

class CodeViewEvents {
 public:
  virtual ~CodeViewEvents() = default;
  // A view analysis of file has completed: show its items.
  virtual void RefreshCodeView(const std::string& file) = 0;
  // A line check found errors: show text in a message box with the information icon.
  virtual void ShowLineErrors(const std::string& text) = 0;
};

}  // namespace ordwell
