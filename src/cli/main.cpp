// ordwell-cli: Ordwell's core without windows, for scripts, CI servers and other editors.
#include <cstdio>
#include <string>

#include "cli/CliSupport.h"
#include "cli/Commands.h"

namespace {

using ordwell::cli::Arguments;

// The table drives both the help text and the dispatch, so a new row is enough to make a command
// known to both. run receives the arguments after the command name and returns the exit code of
// the process.
struct Command {
  const char* name;
  const char* usage;
  const char* summary;
  int (*run)(const Arguments&);
};

// One row a command.
constexpr Command kCommands[] = {
    {"build", "build PROJECT.qxpro [--install DIR] [--run] [--debug | --step] [--plugins DIR] [--enable NAME]...",
     "build the project with the dialect's compiler; --run starts the program", ordwell::cli::RunBuild},
    {"example", "example [--install DIR] [--run] PAGE...",
     "build the example program of each help page as the help browser does", ordwell::cli::RunExample},
    {"check", "check [--items] FILE...", "report the errors (or every code item) the semantic parser finds",
     ordwell::cli::RunCheck},
    {"find", "find [--match-case] [--look-in list|folder] TEXT PROJECT.qxpro",
     "list the project's lines that contain TEXT, as FILE:LINE:TEXT", ordwell::cli::RunFind},
    {"keywords", "keywords [--install DIR] [--rebuild] [--lookup TEXT]",
     "load or rebuild the keyword cache, look up a command", ordwell::cli::RunKeywords},
    {"lsp", "lsp [--install DIR]",
     "serve the dialect to other editors by the Language Server Protocol on standard input and output",
     ordwell::cli::RunLsp},
    {"plugins", "plugins [--dir DIR]", "load the plug-ins of the Plugins folder (or DIR) and show what each offers",
     ordwell::cli::RunPlugins},
    {"update",
     "update [--install DIR] [--server URL] [--public-key KEY] [--updates-file FILE] [--list | --all | ID...]",
     "list the updates the server offers, or install them", ordwell::cli::RunUpdate},
};

// The stream also decides the exit code: help that was asked for goes to stdout and succeeds,
// while help shown after a mistake goes to stderr and returns kExitUsage.
int Usage(FILE* out) {
  std::fputs("usage: ordwell-cli COMMAND [ARGS]\n\ncommands:\n", out);
  // 55 is a minimum width: "plugins [--dir DIR]" has 19 characters and gets 36 blanks, while a
  // longer usage is printed whole and pushes its summary to the right.
  for (const Command& command : kCommands) std::fprintf(out, "  %-55s %s\n", command.usage, command.summary);
  std::fprintf(out, "  %-55s %s\n", "help", "show this text");
  return out == stdout ? ordwell::cli::kExitSuccess : ordwell::cli::kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage(stderr);
  const std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") return Usage(stdout);
  for (const Command& command : kCommands) {
    // Names must match exactly, including case. For "ordwell-cli plugins --dir X" argc is 4 and
    // the command gets "--dir" and "X"; with argc 2 the range is empty.
    if (name == command.name) return command.run(Arguments(argv + 2, argv + argc));
  }
  std::fprintf(stderr, "ordwell-cli: unknown command '%s'\n", name.c_str());
  return Usage(stderr);
}
