// ordwell-cli find [--match-case] [--look-in list|folder] TEXT PROJECT.qxpro: the "List files
// containing text" search of Find In Files, one output line per matching line.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/app/EditorSettings.h"
#include "core/editor/FindInFiles.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectServices.h"
#include "core/text/Cp1252.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "find [--match-case] [--look-in list|folder] [--] TEXT PROJECT.qxpro";

struct FindOptions {
  std::string text;
  std::string project;
  bool matchCase = false;
  LookIn lookIn = LookIn::ProjectFiles;
};

std::optional<FindOptions> ParseOptions(const Arguments& arguments, std::string& error) {
  FindOptions options;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size() && error.empty(); ++i) {
    const std::string& argument = arguments[i];
    if (optionsEnded || argument.rfind("--", 0) != 0) {
      operands.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--match-case") {
      options.matchCase = true;
    } else if (argument == "--look-in" && i + 1 < arguments.size()) {
      const std::string& where = arguments[++i];
      if (where == "list") {
        options.lookIn = LookIn::ProjectFiles;
      } else if (where == "folder") {
        options.lookIn = LookIn::ProjectFolder;
      } else {
        error = "--look-in takes list or folder, not '" + where + "'";
      }
    } else {
      error = "unexpected argument '" + argument + "'";
    }
  }
  if (error.empty() && operands.size() != 2)
    error =
        operands.size() < 2 ? "a search text and a project are needed" : "unexpected argument '" + operands[2] + "'";
  if (error.empty() && operands[0].empty()) error = "the search text is empty";
  if (!error.empty()) return std::nullopt;
  options.text = operands[0];
  options.project = operands[1];
  return options;
}

// A line as stored, decoded to UTF-8. Control characters other than tab become '?', so that each
// result stays one line of plain text for the scripts that read it.
void AppendLine(std::string& out, std::string_view line) {
  std::size_t plain = 0;  // printable ASCII goes in as runs
  for (std::size_t i = 0; i < line.size(); ++i) {
    const auto b = static_cast<unsigned char>(line[i]);
    if ((b >= 0x20 && b < 0x7F) || b == '\t') continue;
    out.append(line.substr(plain, i - plain));
    plain = i + 1;
    if (b < 0x80) {
      out += '?';
    } else {
      AppendUtf8(out, Cp1252CodeUnit(line[i]));
    }
  }
  out.append(line.substr(plain));
}

}  // namespace

int RunFind(const Arguments& arguments) {
  std::string error;
  const auto options = ParseOptions(arguments, error);
  if (!options) return UsageError(error, kUsage);

  // Reading a project needs no settings of the program: nothing is opened or analysed here.
  const EditorSettings settings = DefaultSettings("");
  ConsolePrompter prompter;
  ProjectServices services{settings, "", prompter};
  ProjectModel project;
  if (!ReadProject(project, AbsolutePath(options->project), services)) return kExitUsage;

  // A character that Windows-1252 lacks occurs in no file.
  const std::optional<std::string> text = Cp1252FromUtf8Exactly(options->text);
  if (!text) return kExitFailure;
  const LineSearch search(*text, options->matchCase);
  std::string out;
  bool matched = false;
  std::string lastPath;
  std::string shownFile;  // the display path of lastPath, and ':'
  const auto print = [&](const std::string& path, int line, std::string_view lineText) {
    matched = true;
    if (path != lastPath) {
      lastPath = path;
      shownFile = RelativeToProject(path, project.directory) + ":";
    }
    out += shownFile;
    char number[16];
    out.append(number, std::to_chars(number, number + sizeof number, line).ptr);
    out += ':';
    AppendLine(out, lineText);
    out += '\n';
    if (out.size() >= 1 << 16) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  };
  // Each thread holds a file or two in memory: a few are plenty to keep the disk and the processors busy.
  const unsigned threads = std::min(std::thread::hardware_concurrency(), 8u);
  FindAllInFilesOnThreads(FilesToSearch(project, options->lookIn), search, threads, print);
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fputs("ordwell-cli: cannot write the results\n", stderr);
    return kExitUsage;
  }
  return matched ? kExitSuccess : kExitFailure;
}

}  // namespace ordwell::cli
