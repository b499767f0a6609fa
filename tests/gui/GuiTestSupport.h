#pragma once
// A started application on scratch folders, for the GUI tests.
#include <memory>
#include <string>

#include "core/support/TestSupport.h"
#include "gui/app/App.h"

namespace ordwell::test {

// The program, data, profile, installation and temporary folders of an App inside folder.
gui::AppPaths ScratchAppPaths(const ScratchFolder& folder);

class TestApp {
 public:
  // settingsText: the settings file's content; OnStartup=0 keeps start-up from asking anything.
  explicit TestApp(const std::string& settingsText = "OnStartup=0\r\n", std::vector<std::string> arguments = {});
  ~TestApp();

  gui::App& app() { return *app_; }
  ScratchFolder folder;
  ScriptedPrompter prompter;

 private:
  std::unique_ptr<gui::App> app_;
};

}  // namespace ordwell::test
