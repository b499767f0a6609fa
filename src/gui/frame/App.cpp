/*
 * Builds the process-wide state step by step, opens the main window on it and decides what to load
 * first. Settings are read before the keyword table and the project because both are derived from
 * them, and the window is created once that state exists. After that, a command-line file or the
 * configured start-up action fills the project. The recent-file methods change the list in memory,
 * then store it in the profile and refresh the window, so the three stay in step.
 */
#include "gui/frame/App.h"

#include "core/app/Environment.h"
#include "core/app/OutsideFiles.h"
#include "core/language/ClassifyWord.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectSession.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/Profile.h"
#include "gui/app/QtText.h"
#include "gui/editor/DocumentManager.h"
#include "gui/frame/MainFrame.h"
#include "gui/help/HelpBrowser.h"
#include "gui/language/KeywordDialog.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell::gui {

AppPaths AppPaths::FromPlatform() {
  AppPaths paths;
  paths.programDirectory = platform::ProgramDirectory();
  paths.sharedDirectory = platform::SharedDirectory();
  paths.dataDirectory = platform::DataDirectory();
  paths.cacheDirectory = platform::CacheDirectory();
  paths.profileDirectory = platform::UserConfigDirectory();
  paths.installDirectory = platform::InstallDirectory();
  paths.pluginDirectories = platform::PluginDirectories();
  const platform::FolderResult temp = platform::UserTempFolder();
  paths.tempFolder = temp.path;
  paths.tempFolderError = temp.error;
  return paths;
}

App::App(AppPaths paths, std::vector<std::string> arguments, Prompter* prompter)
    : prompter_(prompter ? *prompter : messageBoxes_), paths_(std::move(paths)), arguments_(std::move(arguments)) {}

// Defined here, where MainFrame and Profile are complete types, as the unique_ptr members need.
// The window is the last member declared and so the first destroyed, while the state it was given
// still exists.
App::~App() = default;

bool App::InitInstance() {
  LoadSettings(settings_, paths_.dataDirectory + kSettingsFileName, paths_.installDirectory);
  // Checked before anything is created: on this path there is neither a profile nor a window, and
  // the caller gets false.
  if (paths_.tempFolder.empty()) {
    prompter_.Tell("Halcyte Editor cannot use its temporary folder: " + paths_.tempFolderError, PromptIcon::Error);
    return false;
  }
  platform::MakeDirectories(paths_.profileDirectory);
  profile_ = std::make_unique<Profile>(paths_.profileDirectory);
  recentFiles_.Set(profile_->RecentFiles());
  LoadKeywordTable();
  // Calls ResetProject directly because ResetToEmptyProject also sets the window title, and there
  // is no window yet.
  ResetProject(project_, settings_, paths_.tempFolder);

  frame_ = std::make_unique<MainFrame>(*this);
  messageBoxes_.SetOwner(frame_.get());
  frame_->SetProjectTitle(project_.name);

  CommandLineFile file = ClassifyCommandLine(arguments_);
  // A relative path is completed at once, so the later steps do not depend on the current
  // directory staying the same.
  if (!file.path.empty() && !IsAbsolutePath(file.path)) file.path = platform::CurrentDirectory() + file.path;
  switch (file.kind) {
    case CommandLineFile::Kind::None: RunStartupAction(); break;
    case CommandLineFile::Kind::Project: {
      const std::string path = platform::ResolvePathCase(file.path);
      AddToRecentFileList(path);
      frame_->projectSession().OpenCommandLineProject(path);
      break;
    }
    // A lone source file still gets an empty project around it, and the file dialogs then start in
    // that file's folder.
    case CommandLineFile::Kind::Source:
      ResetToEmptyProject();
      frame_->documents().OpenPath(platform::ResolvePathCase(file.path));
      frame_->projectSession().SetFileDialogFolder(DirectoryOf(file.path));
      break;
    case CommandLineFile::Kind::Other: break;
  }
  OpenWelcomePage();
  frame_->RestorePlacement();
  // Loading and resetting during start-up must not count as the user's changes, so the flag is
  // cleared after them.
  project_.ClearModified();
  if (IsCompatibilityMode()) {
    prompter_.Tell(
        "This application is being run in compatibility mode. Please disable this feature and restart the application.",
        PromptIcon::Warning);
    // Only the window is closed here; the method still returns true.
    frame_->close();
  }
  return true;
}

void App::OpenWelcomePage() {
  std::string launchCfg;  // a missing or unreadable file means the default: shown
  platform::ReadFile(paths_.programDirectory + "../launch.cfg", launchCfg, kSettingsFileRules);
  if (WelcomePageWanted(launchCfg))
    frame_->helpBrowser().OpenInNewTab(HelpPagePath(settings_.QXPLocation, settings_.MainHelpURL));
}

void App::ExitInstance() {
  project_.ClearFiles();
  keywords_.ClearKeywords();
  // The profile is missing when InitInstance stopped early, hence the check. Otherwise sync writes
  // pending settings out.
  if (profile_) profile_->settings().sync();
}

void App::RunStartupAction() {
  // Whether the last project exists is found out here and passed in, so the decision itself needs
  // no file access.
  const bool lastExists = platform::FileExists(settings_.LastProject);
  switch (DecideStartupAction(settings_.OnStartup, settings_.LastProject, lastExists)) {
    case StartupAction::EmptyProject: ResetToEmptyProject(); break;
    case StartupAction::NewProject: frame_->projectSession().NewBlankProject(); break;
    case StartupAction::OpenProjectDialog: frame_->Execute(CommandId::OpenProject); break;
    case StartupAction::LoadLastProject: frame_->projectSession().ReadIntoEmptyProject(settings_.LastProject); break;
  }
}

void App::AddToRecentFileList(const std::string& path) {
  recentFiles_.Add(path);
  profile_->SetRecentFiles(recentFiles_.entries());
  frame_->RefreshRecentFiles();
}

void App::OpenRecentFile(int index) {
  // Rejects an index outside the list. With 3 entries, 0 to 2 pass, while -1 and 3 do nothing.
  if (index < 0 || index >= static_cast<int>(recentFiles_.entries().size())) return;
  // The list holds project files only.
  const std::string path = recentFiles_.entries()[static_cast<std::size_t>(index)];
  if (platform::FileExists(path)) {
    frame_->projectSession().OpenProject(path);
    return;
  }
  // A file that has gone is dropped from the list, and the shorter list is stored and shown.
  prompter_.Tell("The project file does not exist, cannot continue loading", PromptIcon::Error);
  recentFiles_.Remove(static_cast<std::size_t>(index));
  profile_->SetRecentFiles(recentFiles_.entries());
  frame_->RefreshRecentFiles();
}

void App::ResetToEmptyProject() {
  ResetProject(project_, settings_, paths_.tempFolder);
  frame_->SetProjectTitle(project_.name);
}

void App::LoadKeywordTable() {
  // The application passes itself as the rebuilder, so loading can call RebuildKeywords. At
  // start-up that happens before the window exists.
  LoadKeywords(keywords_, KeywordPaths::For(settings_.QXPLocation, paths_.cacheDirectory), prompter_, *this);
}

void App::RebuildKeywords() {
  KeywordDialog dialog(keywords_, KeywordPaths::For(settings_.QXPLocation, paths_.cacheDirectory), prompter_,
                       frame_.get());
  dialog.exec();
  // The window can be null when the rebuild was started by the first keyword load; then there are
  // no open editors to colour again.
  if (frame_) frame_->documents().ReclassifyAll();  // open editors colour with the new table
}

void App::ShowAbout() {
  CAboutDlg dialog(ToQString(settings_.QXPLocation + "Help/main.htm"), frame_.get());
  dialog.exec();
}

}  // namespace ordwell::gui
