#pragma once
// What workers and panes tell the main window. Workers call these from any thread: the GUI's
// implementation queues each call onto the user-interface thread, the command-line tool prints.
// Texts travel by value.
#include <string>

#include "core/build/OutputSink.h"

namespace ordwell {

class FrameEvents {
 public:
  virtual ~FrameEvents() = default;
  virtual void StartProgress(int lineCount) = 0;  // progress total = 4 x lineCount
  virtual void AdvanceProgress(int value) = 0;    // -1 ends the progress display
  virtual void AddOutputRow(const std::string& text, OutputKind kind) = 0;
  virtual void ParserIndicator(bool running) = 0;  // the semantic parser works
  virtual void OpenBuildLine(int buildLine) = 0;   // 1-based line of the build source
  virtual void AntiVirusAdvice() = 0;              // packaging failed
};

}  // namespace ordwell
