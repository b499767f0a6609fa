// ordwell-cli example [--install DIR] [--run] PAGE...: builds the example program of each help page
// the way the help browser does (the page's source copied to _Temp.qxsource, the help project, the
// compiler contract), so that help authors can check that every example still compiles.
#include <cstdio>
#include <optional>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "cli/ConsoleBuild.h"
#include "core/help/HelpExample.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "example [--install DIR] [--run] PAGE...";

struct ExampleOptions {
  std::vector<std::string> pages;
  std::optional<std::string> install;
  bool run = false;
};

std::optional<ExampleOptions> ParseOptions(const Arguments& arguments, std::string& error) {
  ExampleOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--install" && i + 1 < arguments.size())
      options.install = arguments[++i];
    else if (argument == "--run")
      options.run = true;
    else if (argument.rfind("--", 0) == 0)
      error = "unexpected argument '" + argument + "'";
    else
      options.pages.push_back(argument);
  }
  if (options.pages.empty() && error.empty()) error = "no help page given";
  if (!error.empty()) return std::nullopt;
  return options;
}

}  // namespace

int RunExample(const Arguments& arguments) {
  std::string error;
  const auto options = ParseOptions(arguments, error);
  if (!options) return UsageError(error, kUsage);

  // The help project takes nothing from the session's project but its command-line arguments, none here.
  const auto session = OpenConsoleSession(options->install);
  if (!session) return kExitFailure;
  ConsoleBuild& console = session->console;
  int failed = 0;
  for (const std::string& page : options->pages) {
    if (BuildInterrupted()) break;
    const std::string source = ExampleSourceOfPage(AbsolutePath(page));
    if (source.empty()) {
      std::fprintf(stderr, "ordwell-cli: %s is no example page: its name does not contain \"qxa.htm\"\n", page.c_str());
      ++failed;
      continue;
    }
    console.Print("Example " + source);
    const auto run = session->driver.BuildHelpExample(options->run, source);
    if (!run) {
      ++failed;
      continue;
    }
    // The example is copied line for line, so a build-source line is a line of the example.
    const BuildReport report = WaitForBuild(*run, session->plugins);
    if (report.messageLine) console.PrintError(source, *report.messageLine, report.compilerMessage);
    if (report.runtimeErrorLine) console.PrintError(source, *report.runtimeErrorLine, report.runtimeError);
    if (!report.succeeded) ++failed;
  }
  if (options->pages.size() > 1)
    console.Print(std::to_string(options->pages.size() - static_cast<std::size_t>(failed)) + " of " +
                  std::to_string(options->pages.size()) + " examples built");
  return failed == 0 && !BuildInterrupted() ? kExitSuccess : kExitFailure;
}

}  // namespace ordwell::cli
