#pragma once
// The plug-in host: loads the plug-in libraries, hands them the callback table, tells the enabled
// ones of the program's events, and runs their commands. Every plug-in call happens on the
// user-interface thread (the thread that made the host); events from other threads wait for it.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/plugins/PluginEvents.h"
#include "core/project/ProjectServices.h"

namespace ordwell {

class ProjectModel;
class ProjectCallbacks;
class UiThreadCalls;

// What became of one library file.
struct PluginLoadResult {
  enum class Outcome {
    Loaded,
    CannotLoad,     // not a loadable library; detail says why
    MissingExport,  // detail names the first required export that is missing
    Refused,        // it loaded but asks for what the host cannot give; detail says what
  };
  std::string fileName;
  Outcome outcome = Outcome::CannotLoad;
  std::string detail;
};

struct PluginCommand {
  std::string name;  // UTF-8, at most 19 characters
  std::int32_t actionCode = 0;
};

struct PluginMenuItem {
  std::string name;
  std::int32_t number = 0;  // the command number, from 33061
};

class PluginHost : public PluginEvents {
 public:
  // Made on the user-interface thread. services: what the callbacks act on besides the project
  // (settings, temporary folder, output pane, project panes). wakeUp: called from another thread
  // that waits for the user-interface thread, which must then call RunPendingCalls soon.
  PluginHost(ProjectModel& project, std::function<ProjectServices()> services, std::function<void()> wakeUp = {});
  ~PluginHost() override;
  PluginHost(const PluginHost&) = delete;
  PluginHost& operator=(const PluginHost&) = delete;

  // Loads every shared library ("*.so", "*.dll" on Windows) of folder (ending with '/') in the order
  // of their names; files that are not plug-ins leave no trace but their result. enabledList: file names separated by
  // "#"; a plug-in is enabled when its file name is one of them, compared exactly.
  std::vector<PluginLoadResult> ScanPlugins(const std::string& folder, const std::string& enabledList);
  // The same for several folders in turn; a file name found in an earlier folder is not loaded again
  // (a user's own copy of a plug-in stands in for the shipped one).
  std::vector<PluginLoadResult> ScanPlugins(const std::vector<std::string>& folders, const std::string& enabledList);
  PluginLoadResult LoadPlugin(const std::string& path, const std::string& enabledList);

  // Any thread: every enabled plug-in is told, in list order, on the user-interface thread.
  void NotifyPlugins(PluginEvent event) override;
  // The calls other threads wait for; the program's wake-up leads here.
  void RunPendingCalls();
  // The same for a thread that only waits (the command-line tool): waits until another thread asks
  // for a call, but at most for wait, then runs what is queued.
  void WaitForPendingCalls(std::chrono::milliseconds wait);
  // From any thread: ends the wait of WaitForPendingCalls under way, or else of the next one.
  void WakeWaitingThread();

  // The Plugins submenu: the commands of the enabled plug-ins in list order, numbered from 33061
  // up to 33161; each command keeps its number for RunPluginCommand. Commands beyond the range
  // are left out.
  std::vector<PluginMenuItem> PluginMenu();
  void RunPluginCommand(std::int32_t number);

  // Tells every plug-in to unregister and unloads them all; nothing reaches a plug-in afterwards.
  void UnloadPlugins();

  // The loaded plug-ins in list order.
  std::size_t Count() const { return plugins_.size(); }
  const std::string& FileName(std::size_t index) const;
  bool IsEnabled(std::size_t index) const;
  std::string Details(std::size_t index) const;  // the plug-in's description, asked anew
  std::vector<PluginCommand> Commands(std::size_t index) const;
  void SendAbout(std::size_t index);  // whether enabled or not
  // Exactly the plug-ins whose entry is true become enabled; returns the new enabled list.
  std::string SetEnabled(const std::vector<bool>& enabled);

 private:
  struct LoadedPlugin;

  std::shared_ptr<UiThreadCalls> ui_;
  std::unique_ptr<ProjectCallbacks> callbacks_;  // from construction until the plug-ins are unloaded
  std::vector<std::unique_ptr<LoadedPlugin>> plugins_;
};

}  // namespace ordwell
