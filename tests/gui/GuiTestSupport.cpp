/*
 * Starts an application whose folders all lie inside one scratch folder, and shuts it down again.
 * The constructor writes the settings and launch files, lets the test add its own, and only then
 * creates and initialises the App with the scratch paths. The destructor closes the source
 * documents before ExitInstance.
 */
#include "GuiTestSupport.h"

#include "gui/editor/DocumentManager.h"
#include "gui/frame/MainFrame.h"

namespace ordwell::test {

gui::AppPaths ScratchAppPaths(const ScratchFolder& folder) {
  gui::AppPaths paths;
  paths.programDirectory = folder.path() + "bin/";
  paths.sharedDirectory = folder.path() + "bin/";
  paths.pluginDirectories = {folder.path() + "bin/Plugins/"};
  paths.dataDirectory = folder.path() + "bin/";
  paths.cacheDirectory = folder.path() + "bin/";
  paths.profileDirectory = folder.path() + "profile/";
  paths.installDirectory = folder.path() + "sdk/";
  paths.tempFolder = folder.path() + "tmp/";
  return paths;
}

TestApp::TestApp(const std::string& settingsText, std::vector<std::string> arguments,
                 const std::function<void(const ScratchFolder&)>& prepare) {
  folder.Write("bin/Halcyte Editor.cfg", settingsText);
  folder.Write("tmp/.keep", "");
  folder.Write("sdk/Projects/.keep", "");
  // No welcome page: tests that want it write their own launch.cfg.
  folder.Write("launch.cfg", "[LAUNCH FILES]\r\nIntroOn=No\r\n");
  // Runs after the default files, so a test can replace launch.cfg, and before the App exists, so
  // start-up already finds the result.
  if (prepare) prepare(folder);
  app_ = std::make_unique<gui::App>(ScratchAppPaths(folder), std::move(arguments), &prompter);
  app_->InitInstance();
}

TestApp::~TestApp() {
  if (app_->frame()) app_->frame()->documents().CloseAllSourceDocuments();
  app_->ExitInstance();
}

}  // namespace ordwell::test
