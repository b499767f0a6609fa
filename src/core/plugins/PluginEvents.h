#pragma once
// The events plug-ins are told of, at fixed points of the program.
#include "ordwell/plugin.h"

namespace ordwell {

enum class PluginEvent {
  CompilerStarting = ORDWELL_EVENT_COMPILER_STARTING,
  CompilerEnded = ORDWELL_EVENT_COMPILER_ENDED,
  ProjectWriting = ORDWELL_EVENT_PROJECT_WRITING,
  ProjectWritten = ORDWELL_EVENT_PROJECT_WRITTEN,
  ProjectReading = ORDWELL_EVENT_PROJECT_READING,
  ProjectRead = ORDWELL_EVENT_PROJECT_READ,
  BuildSourceWriting = ORDWELL_EVENT_BUILD_SOURCE_WRITING,
  BuildSourceWritten = ORDWELL_EVENT_BUILD_SOURCE_WRITTEN,
  DocumentReading = ORDWELL_EVENT_DOCUMENT_READING,
  DocumentRead = ORDWELL_EVENT_DOCUMENT_READ,
  DocumentWriting = ORDWELL_EVENT_DOCUMENT_WRITING,
  DocumentWritten = ORDWELL_EVENT_DOCUMENT_WRITTEN,
  AboutPressed = ORDWELL_EVENT_ABOUT,
};

// Called from any thread; the plug-ins are told on the user-interface thread, and the caller waits.
class PluginEvents {
 public:
  virtual ~PluginEvents() = default;
  virtual void NotifyPlugins(PluginEvent event) = 0;
};

}  // namespace ordwell
