// QXPCompiler.exe: Ordwell's stand-in for the dialect's compiler. It speaks the compiler contract
// (docs/compiler-contract.md) so that building, running and error mapping work end to end. What it
// understands of the dialect is described in sdk/Compiler/README.md.
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "EditorLink.h"
#include "ProgramImage.h"
#include "SourceCheck.h"
#include "TempProject.h"

namespace {

using namespace qxpc;

bool ReadLines(const std::string& path, std::vector<std::string>& lines, EditorLink& link) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    link.Status(static_cast<int>(lines.size()));
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Debug and step-through builds: the editor leaves running the program to us.
int RunBuiltProgram(const TempProject& project) {
  std::vector<std::string> args = SplitArguments(project.arguments);
  std::vector<char*> argv{const_cast<char*>(project.executable.c_str())};
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(FolderOf(project.executable).c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return 0;
}

int Compile(const std::string& projectName) {
  EditorLink link;
  TempProject project;
  std::string error;
  if (!ReadTempProject(projectName, project, error)) {
    WriteErrorReport(projectName, error);
    return 1;
  }
  // Phase 1: reading the build source.
  std::vector<std::string> lines;
  if (!ReadLines(project.finalSource, lines, link)) {
    WriteErrorReport(project.finalSource, "Cannot read the build source " + project.finalSource + ": " + std::strerror(errno));
    return 1;
  }
  // Phase 2: checking and translating. Each phase counts from 0 again.
  link.Status(0);
  Program program;
  if (const auto failure = Translate(lines, program, [&](int line) { link.Status(line); })) {
    WriteErrorReport(project.finalSource, failure->text);
    link.Message(failure->text);
    return 1;
  }
  // Phase 3: laying out the program's operations.
  link.Status(0);
  for (const Operation& op : program.operations) link.Status(op.line);
  // Phase 4: writing the executable.
  link.Status(0);
  const int total = static_cast<int>(lines.size());
  if (!WriteProgramImage(project.executable, program, [&](double done) { link.Status(static_cast<int>(done * total)); },
                         error)) {
    WriteErrorReport(project.finalSource, "Could not write the executable " + project.executable,
                     "CFileBuilder::AddPckToExe: " + error);
    return 1;
  }
  if (project.cli) return RunBuiltProgram(project);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Program program;
  if (LoadOwnProgram(program)) return RunProgram(program);
  if (argc != 2) {
    std::cerr << "usage: QXPCompiler.exe PROJECT (the editor's temporary project)\n";
    return 2;
  }
  return Compile(argv[1]);
}
