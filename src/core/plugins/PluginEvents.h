#pragma once
// The events plug-ins are told of, at fixed points of the program.
namespace ordwell {

enum class PluginEvent {
  CompilerStarting = 0,
  CompilerEnded = 1,
  ProjectWriting = 2,
  ProjectWritten = 3,
  ProjectReading = 4,
  ProjectRead = 5,
  BuildSourceWriting = 6,
  BuildSourceWritten = 7,
  DocumentReading = 8,
  DocumentRead = 9,
  DocumentWriting = 10,
  DocumentWritten = 11,
  AboutPressed = 12,
};

class PluginEvents {
 public:
  virtual ~PluginEvents() = default;
  virtual void NotifyPlugins(PluginEvent event) = 0;
};

}  // namespace ordwell
