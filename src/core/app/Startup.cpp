/*
 * Pure decisions without dialogs or file access: callers pass in the arguments, the settings and
 * the text of launch.cfg, and act on the result. The recent list keeps its rules, project files
 * only and at most kSize entries, in both Add and Set.
 */
#include "core/app/Startup.h"

#include <algorithm>

#include "core/project/IniSection.h"
#include "core/text/TextLines.h"

namespace ordwell {

CommandLineFile ClassifyCommandLine(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (!argument.empty() && argument[0] == '-') continue;
    // An empty argument ends the search with kind None, even when a file name follows it.
    if (argument.empty()) return {};
    if (EndsWithNoCase(argument, "QXPRO")) return {CommandLineFile::Kind::Project, argument};
    if (EndsWithNoCase(argument, "QXA")) return {CommandLineFile::Kind::Source, argument};
    return {CommandLineFile::Kind::Other, argument};
  }
  return {};
}

StartupAction DecideStartupAction(int onStartup, const std::string& lastProject, bool lastProjectExists) {
  switch (onStartup) {
    case 0: return StartupAction::EmptyProject;
    case 1: return StartupAction::NewProject;
    case 2: return StartupAction::OpenProjectDialog;
    default:
      return !lastProject.empty() && lastProjectExists ? StartupAction::LoadLastProject : StartupAction::NewProject;
  }
}

bool WelcomePageWanted(const std::string& launchCfgText) {
  const std::string value = IniSection(launchCfgText, "LAUNCH FILES").Get("IntroOn", "Yes");
  // Only the first letter counts, so "no" and "Never" both suppress the page. The empty test must
  // come first, and an empty value opens the page.
  return value.empty() || (value[0] != 'n' && value[0] != 'N');
}

bool RecentFileList::IsProjectName(const std::string& path) { return EndsWithNoCase(path, "QXPRO"); }

void RecentFileList::Add(const std::string& path) {
  if (!IsProjectName(path)) return;
  // Removing the path first makes reopening a project move it to the front: adding b to a, b, c
  // gives b, a, c. Paths are compared exactly, so case matters.
  entries_.erase(std::remove(entries_.begin(), entries_.end(), path), entries_.end());
  entries_.insert(entries_.begin(), path);
  if (entries_.size() > kSize) entries_.resize(kSize);
}

void RecentFileList::Remove(std::size_t index) {
  if (index < entries_.size()) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void RecentFileList::Set(std::vector<std::string> entries) {
  // Stored order is kept; once kSize project names are in, the rest are dropped.
  entries_.clear();
  for (auto& entry : entries)
    if (IsProjectName(entry) && entries_.size() < kSize) entries_.push_back(std::move(entry));
}

}  // namespace ordwell
