// QXPCompiler.exe: Ordwell's stand-in for the dialect's compiler. It speaks the compiler contract
// (docs/compiler-contract.md) so that building, running and error mapping work end to end. What it
// understands of the dialect is described in sdk/Compiler/README.md.
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "EditorLink.h"
#include "ProgramImage.h"
#include "SourceCheck.h"
#include "System.h"
#include "TempProject.h"

namespace {

using namespace qxpc;

bool ReadLines(const std::string& path, std::vector<std::string>& lines, EditorLink& link) {
  std::ifstream in(NativePath(path), std::ios::binary);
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
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

// Debug and step-through builds: the editor leaves running the program to us.
int RunBuiltProgram(const TempProject& project) {
  RunAndWait(project.executable, SplitArguments(project.arguments), FolderOf(project.executable));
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
    WriteErrorReport(project.finalSource, "Cannot read the build source " + project.finalSource + ": " + LastError());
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
  if (!WriteProgramImage(
          project.executable, program, [&](double done) { link.Status(static_cast<int>(done * total)); }, error)) {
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
