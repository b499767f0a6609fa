#pragma once
// The application object: start-up in its fixed order, the process-wide state, the recent-file list,
// and clean-up at exit. It owns the state; the window takes what it needs from here and hands each
// pane and command only the parts that one uses.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

#include "core/analysis/CodeItemStore.h"
#include "core/app/EditorSettings.h"
#include "core/app/Startup.h"
#include "core/language/KeywordStore.h"
#include "core/language/LoadKeywords.h"
#include "core/project/ProjectModel.h"
#include "gui/app/QtPrompter.h"

namespace ordwell::gui {

class MainFrame;
class Profile;

// Where the program finds and keeps its files; tests point these at scratch folders.
struct AppPaths {
  std::string programDirectory;                // launch.cfg one level up
  std::string sharedDirectory;                 // read-only files shipped with the program: Templates/
  std::string dataDirectory;                   // the settings file and other files written "beside the program"
  std::string cacheDirectory;                  // the keyword cache
  std::string profileDirectory;                // the per-user profile
  std::string installDirectory;                // default of QXPLocation
  std::vector<std::string> pluginDirectories;  // the user's own first
  std::string tempFolder;                      // per-user temporary folder; empty when it could not be made safe
  std::string tempFolderError;

  static AppPaths FromPlatform();
};

class App : public QObject, public KeywordRebuilder {
  Q_OBJECT
 public:
  // prompter: where messages go; the program's message boxes when null (tests pass a scripted one).
  App(AppPaths paths, std::vector<std::string> arguments, Prompter* prompter = nullptr);
  ~App() override;

  bool InitInstance();
  void ExitInstance();

  // Process-wide state.
  EditorSettings& settings() { return settings_; }
  ProjectModel& project() { return project_; }
  KeywordStore& keywords() { return keywords_; }
  CodeItemStore& codeItems() { return codeItems_; }
  Prompter& prompter() { return prompter_; }
  const RecentFileList& recentFiles() const { return recentFiles_; }

  const AppPaths& paths() const { return paths_; }
  MainFrame* frame() const { return frame_.get(); }
  Profile& profile() { return *profile_; }

  void RunStartupAction();
  // The welcome help page of start-up, unless launch.cfg beside the program's folder turns it off.
  void OpenWelcomePage();
  void AddToRecentFileList(const std::string& path);
  void OpenRecentFile(int index);
  void ResetToEmptyProject();
  void ShowAbout();
  // The keyword table from the cache of QXPLocation's keyword files, built first when it is
  // missing or stale (start-up, and the Options dialog when the keyword folder has appeared).
  void LoadKeywordTable();
  // "Rebuild Keywords": the keyword dialog runs the build.
  void RebuildKeywords() override;

 private:
  EditorSettings settings_;
  ProjectModel project_;
  KeywordStore keywords_;
  CodeItemStore codeItems_;
  Prompter& prompter_;
  RecentFileList recentFiles_;
  AppPaths paths_;
  std::vector<std::string> arguments_;
  QtPrompter messageBoxes_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<MainFrame> frame_;
};

}  // namespace ordwell::gui
