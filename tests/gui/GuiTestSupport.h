#pragma once
// A started application on scratch folders, for the GUI tests.
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <string>

#include "core/support/TestSupport.h"
#include "gui/frame/App.h"

namespace ordwell::test {

// The program, data, profile, installation and temporary folders of an App inside folder.
gui::AppPaths ScratchAppPaths(const ScratchFolder& folder);

// Lets the event loop run until the condition holds.
template <typename Condition>
void WaitFor(Condition condition) {
  while (!condition()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class TestApp {
 public:
  // settingsText: the settings file's content; OnStartup=0 keeps start-up from asking anything.
  // prepare: puts more files into the folder before the application starts.
  explicit TestApp(const std::string& settingsText = "OnStartup=0\r\n", std::vector<std::string> arguments = {},
                   const std::function<void(const ScratchFolder&)>& prepare = {});
  ~TestApp();

  gui::App& app() { return *app_; }
  ScratchFolder folder;
  ScriptedPrompter prompter;

 private:
  std::unique_ptr<gui::App> app_;
};

}  // namespace ordwell::test
