// ordwell-cli build PROJECT.qxpro [--install DIR] [--run] [--debug | --step] [--plugins DIR]
// [--enable NAME]...: the project build of the IDE without windows: the same build source, temporary
// project, compiler contract and result, with the same plug-ins told of it.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ConsoleBuild.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "platform/Files.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage =
    "build PROJECT.qxpro [--install DIR] [--run] [--debug | --step] [--plugins DIR] [--enable NAME]...";

// "Field.qxa:13: error: TEXT" for a build-source line that the line map leads to a project file.
void PrintMapped(ConsoleBuild& console, const ProjectModel& project, const BuildLineMap& map,
                 std::optional<std::int32_t> buildLine, const std::string& text) {
  if (!buildLine) return;
  if (const auto place = BuildLinePlace(map, project, *buildLine)) console.PrintError(place->file, place->line, text);
}

struct BuildOptions {
  std::string project;
  std::optional<std::string> install;
  bool run = false;
  BuildMode mode = BuildMode::Normal;
  std::optional<std::string> plugins;  // the plug-in folder
  std::vector<std::string> enable;     // the --enable names, instead of the settings' list
};

std::optional<BuildOptions> ParseOptions(const Arguments& arguments, std::string& error) {
  BuildOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--install" && i + 1 < arguments.size()) {
      options.install = arguments[++i];
    } else if (argument == "--plugins" && i + 1 < arguments.size()) {
      options.plugins = arguments[++i];
    } else if (argument == "--enable" && i + 1 < arguments.size()) {
      options.enable.push_back(arguments[++i]);
    } else if (argument == "--run") {
      options.run = true;
    } else if (argument == "--debug" || argument == "--step") {
      if (options.mode != BuildMode::Normal) error = "--debug and --step exclude each other";
      options.mode = argument == "--debug" ? BuildMode::Debug : BuildMode::StepThrough;
    } else if (argument.rfind("--", 0) == 0 || !options.project.empty()) {
      error = "unexpected argument '" + argument + "'";
    } else {
      options.project = argument;
    }
  }
  if (options.project.empty() && error.empty()) error = "no project given";
  if (options.run && options.mode != BuildMode::Normal && error.empty())
    error = "--run does not go with --debug or --step: the compiler runs debug builds itself";
  if (!error.empty()) return std::nullopt;
  return options;
}

// The plug-ins as the IDE loads them. A folder or a name given on the command line that leads
// nowhere is said: a mistyped one would otherwise leave the build without its plug-ins unnoticed.
bool LoadPlugins(PluginHost& host, const BuildOptions& options, const std::string& settingsList) {
  const std::vector<std::string> folders = PluginFolders(options.plugins);
  const std::string folder = FolderList(folders);
  if (options.plugins && !platform::IsDirectory(folders.front())) {
    std::fprintf(stderr, "ordwell-cli: there is no plug-in folder %s\n", folder.c_str());
    return false;
  }
  std::string list = settingsList;
  if (!options.enable.empty()) {
    list.clear();
    for (const std::string& name : options.enable) list += name + "#";
  }
  host.ScanPlugins(folders, list);
  for (const std::string& name : options.enable) {
    bool found = false;
    for (std::size_t i = 0; i < host.Count() && !found; ++i) found = host.FileName(i) == name;
    if (!found)
      std::fprintf(stderr, "ordwell-cli: warning: --enable %s: no plug-in of that name in %s\n", name.c_str(),
                   folder.c_str());
  }
  return true;
}

}  // namespace

int RunBuild(const Arguments& arguments) {
  std::string error;
  const auto options = ParseOptions(arguments, error);
  if (!options) return UsageError(error, kUsage);

  const auto session = OpenConsoleSession(options->install);
  if (!session) return kExitFailure;
  ProjectModel& project = session->project;
  if (!LoadPlugins(session->plugins, *options, session->settings.EnabledPlugins)) return kExitFailure;
  if (!ReadProject(project, AbsolutePath(options->project), session->services)) return kExitFailure;

  const auto run = session->driver.BuildProject(options->run, options->mode);
  if (!run) return kExitFailure;
  const BuildReport report = WaitForBuild(*run, session->plugins);
  const BuildLineMap& map = session->driver.lineMap();
  PrintMapped(session->console, project, map, report.messageLine, report.compilerMessage);
  PrintMapped(session->console, project, map, report.runtimeErrorLine, report.runtimeError);
  return report.succeeded ? kExitSuccess : kExitFailure;
}

}  // namespace ordwell::cli
