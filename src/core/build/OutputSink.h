#pragma once
// Rows of the output pane: the GUI's pane implements this, the command-line tool prints.
#include <string>

namespace ordwell {

enum class OutputKind { Error = 1, Warning = 2, Message = 3 };

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  virtual void AddOutputMessage(const std::string& text, OutputKind kind) = 0;
};

}  // namespace ordwell
