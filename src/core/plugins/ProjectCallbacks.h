#pragma once
// The callback table handed to plug-ins: what they may read and change of the open project. The
// values are read and written as they stand, without marking the project as changed; a plug-in
// that calls from a thread of its own waits for the user-interface thread, where every callback runs.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/project/ProjectServices.h"
#include "ordwell/plugin.h"

namespace ordwell {

class ProjectModel;
class UiThreadCalls;

class ProjectCallbacks {
 public:
  // services gives the settings, the temporary folder, the output pane (selector 4) and the panes
  // refreshed after a change. The newest table is the one plug-ins reach: the callbacks are plain C
  // functions without a context.
  ProjectCallbacks(ProjectModel& project, std::function<ProjectServices()> services, std::shared_ptr<UiThreadCalls> ui);
  ~ProjectCallbacks();
  ProjectCallbacks(const ProjectCallbacks&) = delete;
  ProjectCallbacks& operator=(const ProjectCallbacks&) = delete;

  const PluginCallbacks* table() const { return &table_; }

  struct Target;  // what the callbacks act on; known only to them

 private:
  std::shared_ptr<Target> target_;
  PluginCallbacks table_;
};

}  // namespace ordwell
