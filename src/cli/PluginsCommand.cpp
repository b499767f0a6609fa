// ordwell-cli plugins [--dir DIR]: loads every library of the plug-in folder the way Ordwell does and
// says what became of each: for plug-in authors, a check without the GUI.
#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ConsoleBuild.h"
#include "core/text/TextLines.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "plugins [--dir DIR]";

void PrintResult(const PluginLoadResult& result) {
  using Outcome = PluginLoadResult::Outcome;
  const char* name = result.fileName.c_str();
  const std::string detail = OneLine(result.detail);
  switch (result.outcome) {
    case Outcome::Loaded:  // printed with its plug-in
      break;
    case Outcome::CannotLoad: std::printf("%s: cannot load: %s\n", name, detail.c_str()); break;
    case Outcome::MissingExport:
      std::printf("%s: not a plug-in: the export %s is missing\n", name, detail.c_str());
      break;
    case Outcome::Refused: std::printf("%s: refused: %s\n", name, detail.c_str()); break;
  }
}

void PrintPlugin(const PluginHost& host, std::size_t index) {
  std::printf("%s: loaded, %s\n", host.FileName(index).c_str(), host.IsEnabled(index) ? "enabled" : "disabled");
  const std::string details = host.Details(index);
  for (const std::string_view line : SplitLines(details))
    std::printf("  details: %s\n", OneLine(std::string(line)).c_str());
  for (const PluginCommand& command : host.Commands(index))
    std::printf("  command %d: %s\n", static_cast<int>(command.actionCode), OneLine(command.name).c_str());
}

}  // namespace

int RunPlugins(const Arguments& arguments) {
  std::optional<std::string> dir;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--dir" && i + 1 < arguments.size() && !dir)
      dir = arguments[++i];
    else
      return UsageError("unexpected argument '" + arguments[i] + "'", kUsage);
  }
  const std::vector<std::string> folders = PluginFolders(dir);
  const std::string folder = FolderList(folders);
  if (std::none_of(folders.begin(), folders.end(), [](const std::string& f) { return platform::IsDirectory(f); })) {
    std::fprintf(stderr, "ordwell-cli: there is no plug-in folder %s\n", folder.c_str());
    return kExitFailure;
  }

  // A session as a build has it, so that a plug-in that calls back while it registers finds an
  // empty project and the console as its Output pane.
  ConsoleSession session(LoadProgramSettings(), platform::UserTempFolder().path);
  PluginHost& host = session.plugins;
  const std::vector<PluginLoadResult> results = host.ScanPlugins(folders, session.settings.EnabledPlugins);
  if (results.empty())
    std::fprintf(stderr, "ordwell-cli: no libraries (*%s) in %s\n", std::string(platform::kLibrarySuffix).c_str(),
                 folder.c_str());
  bool allLoaded = true;
  std::size_t loaded = 0;
  for (const PluginLoadResult& result : results) {
    if (result.outcome == PluginLoadResult::Outcome::Loaded) {
      PrintPlugin(host, loaded++);
    } else {
      PrintResult(result);
      allLoaded = false;
    }
  }
  return allLoaded ? kExitSuccess : kExitFailure;
}

}  // namespace ordwell::cli
