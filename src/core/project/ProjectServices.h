#pragma once
// Everything the project file reader and writer work with besides the model.
#include <functional>
#include <string>

namespace ordwell {

struct EditorSettings;
class Prompter;
class OutputSink;
class PluginEvents;
class ProjectViews;
class DocumentHost;

struct ProjectServices {
  const EditorSettings& settings;
  std::string tempFolder;  // the per-user temporary folder, ending with '/'
  Prompter& prompter;
  OutputSink* output = nullptr;
  PluginEvents* plugins = nullptr;
  ProjectViews* views = nullptr;
  DocumentHost* documents = nullptr;
  // Started after a project was read when the code view analyses all files.
  std::function<void()> analyseAllFiles;
};

}  // namespace ordwell
