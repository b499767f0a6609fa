#pragma once
// How the stand-in talks to the editor: the status value and message in the shared memory, the
// notification, and the error report.
#include <string>

namespace qxpc {

class EditorLink {
 public:
  EditorLink();  // opens the shared memory; without it there is no status, and the build goes on
  ~EditorLink();
  EditorLink(const EditorLink&) = delete;
  EditorLink& operator=(const EditorLink&) = delete;

  void Status(int value);
  // The message ends with a blank, the line (from 0) and one more character; the editor is notified.
  void Message(const std::string& text);

 private:
  char* memory_ = nullptr;
};

// Writes ErrorReport.txt into the installation's TEMP folder, or into the temporary folder when the
// installation cannot be written. Its third line is the main error.
void WriteErrorReport(const std::string& source, const std::string& mainError, const std::string& detail = {});

}  // namespace qxpc
