#pragma once
// Decisions of start-up: what the command line names, which start-up task runs, whether the
// welcome page opens, and the list of recently used projects.
#include <string>
#include <vector>

namespace ordwell {

struct CommandLineFile {
  enum class Kind { None, Project, Source, Other } kind = Kind::None;
  std::string path;
};

// The first argument that is not a switch names the file. Switches begin with "-"; a "/" begins an
// absolute path here, not a switch. Project and source files are told apart by the end of the
// upper-cased name ("QXPRO", "QXA").
CommandLineFile ClassifyCommandLine(const std::vector<std::string>& arguments);

enum class StartupAction { EmptyProject, NewProject, OpenProjectDialog, LoadLastProject };
// onStartup as in the settings; 3, 4 and any other value load the last project when it exists and
// otherwise ask for a new one.
StartupAction DecideStartupAction(int onStartup, const std::string& lastProject, bool lastProjectExists);

// The welcome page opens unless IntroOn in section "LAUNCH FILES" of launch.cfg begins with "n" or
// "N"; launchCfgText is the file's text, empty when there is no file.
bool WelcomePageWanted(const std::string& launchCfgText);

// Recently used projects, most recent first. Only project files ever enter it.
class RecentFileList {
 public:
  static constexpr std::size_t kSize = 6;
  static bool IsProjectName(const std::string& path);

  void Add(const std::string& path);
  void Remove(std::size_t index);
  void Set(std::vector<std::string> entries);  // as stored in the profile
  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace ordwell
