#pragma once
// The temporary project the editor hands over: which source to compile, which executable to write.
#include <string>
#include <vector>

namespace qxpc {

struct TempProject {
  std::string finalSource;  // native path (UTF-8)
  std::string executable;   // native path (UTF-8)
  std::string name;
  std::string arguments;  // the program's command-line arguments
  bool cli = false;       // debug or step-through build: we run the program ourselves
};

// Reads the project named on our command line. Its name may differ in case from the file on disk,
// as the editor lower-cases it. False with a reason when it cannot be read.
bool ReadTempProject(const std::string& name, TempProject& project, std::string& error);

// The program's command-line arguments split at blanks, double quotes grouping.
std::vector<std::string> SplitArguments(const std::string& text);

}  // namespace qxpc
