#pragma once
// The commands of ordwell-cli. Each takes the arguments after its name and returns the exit status.
#include <string>
#include <vector>

namespace ordwell::cli {

using Arguments = std::vector<std::string>;

// build PROJECT.qxpro [--install DIR] [--run] [--debug | --step] [--plugins DIR] [--enable NAME]...
int RunBuild(const Arguments& arguments);
// example [--install DIR] [--run] PAGE...
int RunExample(const Arguments& arguments);
// check [--items] FILE...
int RunCheck(const Arguments& arguments);
// plugins [--dir DIR]
int RunPlugins(const Arguments& arguments);
// find [--match-case] [--look-in list|folder] TEXT PROJECT.qxpro
int RunFind(const Arguments& arguments);
// lsp [--install DIR]: the language server on standard input and output
int RunLsp(const Arguments& arguments);
// keywords [--install DIR] [--rebuild] [--lookup TEXT]
int RunKeywords(const Arguments& arguments);
// update [--install DIR] [--server URL] [--public-key KEY] [--updates-file FILE] [--list | --all | ID...]
int RunUpdate(const Arguments& arguments);

}  // namespace ordwell::cli
