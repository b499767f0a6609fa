#pragma once
// The application object: start-up in its fixed order, the process-wide state, the recent-file list,
// and clean-up at exit.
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
#include "core/project/ProjectServices.h"
#include "gui/app/QtPrompter.h"

namespace ordwell {
class PluginEvents;
}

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
  EditorSettings settings;
  ProjectModel project;
  KeywordStore keywords;
  CodeItemStore codeItems;
  Prompter& prompter;
  RecentFileList recentFiles;
  // Told of document, project and build events once a plug-in host exists; null until then.
  PluginEvents* pluginEvents = nullptr;

  const AppPaths& paths() const { return paths_; }
  MainFrame* frame() const { return frame_.get(); }
  Profile& profile() { return *profile_; }
  ProjectServices Services();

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
  AppPaths paths_;
  std::vector<std::string> arguments_;
  QtPrompter messageBoxes_;
  std::unique_ptr<Profile> profile_;
  std::unique_ptr<MainFrame> frame_;
};

}  // namespace ordwell::gui
