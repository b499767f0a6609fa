/*
 * Keeps the list of loaded plug-ins and makes the host's calls into them. A scan turns folders
 * into library paths; each load looks up the exports, registers the plug-in and adds it to
 * plugins_ as its last step. List order then decides both who hears an event first and how
 * commands are numbered. Events and menu commands reach a plug-in through the same onAction entry.
 * PluginMenu hands out the numbers RunPluginCommand looks up, so it must run again after
 * SetEnabled or a further load. After UnloadPlugins the host stays empty, because LoadPlugin
 * refuses once callbacks_ is gone.
 */
#include "core/plugins/PluginHost.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/app/CommandId.h"
#include "core/app/EditorSettings.h"
#include "core/app/UiThreadCalls.h"
#include "core/plugins/ProjectCallbacks.h"
#include "core/project/ProjectPaths.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"

namespace ordwell {

// The program's command range and the plug-in interface's must be the same numbers, as PluginMenu
// counts up from one constant and stops at the other.
static_assert(static_cast<int>(CommandId::PluginCommandFirst) == ORDWELL_FIRST_COMMAND_NUMBER);
static_assert(static_cast<int>(CommandId::PluginCommandLast) == ORDWELL_FIRST_COMMAND_NUMBER + ORDWELL_MAX_ACTIONS - 1);
// Plug-ins fill PluginAction arrays from their own compiled code, so a shift in these offsets
// would make the two sides use different fields.
static_assert(offsetof(PluginAction, actionCode) == 40 && offsetof(PluginAction, commandNumber) == 48);

// The function pointers lead into library and hold good only while it is loaded, so they stay in
// one object with it. registerActions may be null; the others are set in every entry of plugins_.
struct PluginHost::LoadedPlugin {
  std::string fileName;
  bool enabled = false;
  platform::DynamicLibrary library;
  registerPluginFn registerPlugin = nullptr;
  unregisterPluginFn unregisterPlugin = nullptr;
  getPluginDetailsFn getPluginDetails = nullptr;
  onActionFn onAction = nullptr;
  registerActionsFn registerActions = nullptr;
  std::vector<PluginAction> actions;
};

namespace {

template <typename Function>
bool LookUp(const platform::DynamicLibrary& library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(library.Symbol(name));
  return function != nullptr;
}

// The menu text: up to the NUL, which a plug-in may have left out, and at most 19 characters.
std::string ActionName(const PluginAction& action) {
  const std::u16string_view units(action.name, ORDWELL_ACTION_NAME_UNITS);
  // Without a NUL, find gives npos and the minimum falls back to the cap, so the text never runs
  // past the array.
  return Utf8FromUtf16(units.substr(0, std::min<std::size_t>(units.find(u'\0'), ORDWELL_ACTION_NAME_UNITS - 1)));
}

bool IsListed(const std::string& fileName, const std::string& enabledList) {
  const std::vector<std::string> names = SplitSettingsList(enabledList);
  return std::find(names.begin(), names.end(), fileName) != names.end();
}

}  // namespace

// ui_ is declared before callbacks_ and so is built first; the other way round the callbacks would
// get an empty pointer.
PluginHost::PluginHost(ProjectModel& project, std::function<ProjectServices()> services, std::function<void()> wakeUp)
    : ui_(std::make_shared<UiThreadCalls>(std::move(wakeUp))),
      callbacks_(std::make_unique<ProjectCallbacks>(project, std::move(services), ui_)) {}

PluginHost::~PluginHost() { UnloadPlugins(); }

std::vector<PluginLoadResult> PluginHost::ScanPlugins(const std::string& folder, const std::string& enabledList) {
  return ScanPlugins(std::vector<std::string>{folder}, enabledList);
}

std::vector<PluginLoadResult> PluginHost::ScanPlugins(const std::vector<std::string>& folders,
                                                      const std::string& enabledList) {
  std::vector<PluginLoadResult> results;
  std::vector<std::string> seen;
  for (const std::string& folder : folders) {
    std::vector<std::string> names;
    for (std::string& name : platform::EntryNamesIn(folder))
      if (name.size() > platform::kLibrarySuffix.size() && name.ends_with(platform::kLibrarySuffix) &&
          platform::FileExists(folder + name) && std::find(seen.begin(), seen.end(), name) == seen.end())
        names.push_back(std::move(name));
    std::sort(names.begin(), names.end(), FileNameLess);
    for (const std::string& name : names) results.push_back(LoadPlugin(folder + name, enabledList));
    // A name counts as seen whether or not its library loaded, so a later folder's copy is not
    // tried.
    seen.insert(seen.end(), names.begin(), names.end());
  }
  return results;
}

PluginLoadResult PluginHost::LoadPlugin(const std::string& path, const std::string& enabledList) {
  using Outcome = PluginLoadResult::Outcome;
  auto plugin = std::make_unique<LoadedPlugin>();
  plugin->fileName = FileNameOf(path);
  PluginLoadResult result{plugin->fileName};
  if (!callbacks_) {
    result.detail = "the plug-ins have been unloaded";
    return result;
  }
  if (!plugin->library.Load(path, &result.detail)) return result;
  LoadedPlugin& p = *plugin;
  getEngineVersionFn getEngineVersion = nullptr;  // required, though never called
  // The chain stops at the first missing export and fills p's pointers on the way; a plug-in that
  // lacks one is dropped without having been registered.
  const char* missing = !LookUp(p.library, "getEngineVersion", getEngineVersion)     ? "getEngineVersion"
                        : !LookUp(p.library, "registerPlugin", p.registerPlugin)     ? "registerPlugin"
                        : !LookUp(p.library, "unregisterPlugin", p.unregisterPlugin) ? "unregisterPlugin"
                        : !LookUp(p.library, "getPluginDetails", p.getPluginDetails) ? "getPluginDetails"
                        : !LookUp(p.library, "onAction", p.onAction)                 ? "onAction"
                                                                                     : nullptr;
  if (missing) {
    result.outcome = Outcome::MissingExport;
    result.detail = missing;
    return result;
  }
  LookUp(p.library, "registerActions", p.registerActions);

  const std::uint32_t count = p.registerPlugin(callbacks_->table());
  // The plug-in fills as many actions as it announced, so a shorter array would be overrun: a count
  // beyond the menu's range is refused rather than cut.
  if (count > ORDWELL_MAX_ACTIONS) {
    // It has registered by now, so it is told to unregister before plugin goes out of scope.
    p.unregisterPlugin();
    result.outcome = Outcome::Refused;
    result.detail = "it offers " + std::to_string(count) + " commands; the Plugins menu holds " +
                    std::to_string(ORDWELL_MAX_ACTIONS);
    return result;
  }
  if (count > 0 && p.registerActions) {
    p.actions.assign(count, PluginAction{});  // zero-filled: what the plug-in leaves out reads as empty
    p.registerActions(p.actions.data());
  }
  p.enabled = IsListed(p.fileName, enabledList);
  plugins_.push_back(std::move(plugin));
  result.outcome = Outcome::Loaded;
  return result;
}

void PluginHost::NotifyPlugins(PluginEvent event) {
  ui_->Run([this, event] {
    for (const auto& plugin : plugins_)
      if (plugin->enabled) plugin->onAction(static_cast<std::int32_t>(event));
  });
}

void PluginHost::RunPendingCalls() { ui_->RunPending(); }

void PluginHost::WaitForPendingCalls(std::chrono::milliseconds wait) { ui_->WaitAndRunPending(wait); }

void PluginHost::WakeWaitingThread() { ui_->Wake(); }

std::vector<PluginMenuItem> PluginHost::PluginMenu() {
  std::vector<PluginMenuItem> items;
  // Numbers run on across plug-ins: two actions in the first and three in the next get offsets 0
  // to 1 and 2 to 4, and a disabled plug-in between them uses none.
  std::int32_t number = ORDWELL_FIRST_COMMAND_NUMBER;
  for (const auto& plugin : plugins_) {
    if (!plugin->enabled) continue;
    for (PluginAction& action : plugin->actions) {
      if (number > static_cast<std::int32_t>(CommandId::PluginCommandLast)) {
        action.commandNumber = 0;  // not in the menu: no chosen number may reach it
        continue;
      }
      action.commandNumber = number;
      items.push_back({ActionName(action), number});
      ++number;
    }
  }
  return items;
}

void PluginHost::RunPluginCommand(std::int32_t number) {
  for (const auto& plugin : plugins_) {
    // A disabled plug-in may still hold numbers from an earlier PluginMenu that now belong to
    // another plug-in's commands.
    if (!plugin->enabled) continue;
    for (const PluginAction& action : plugin->actions)
      if (action.commandNumber == number) plugin->onAction(action.actionCode);
  }
}

void PluginHost::UnloadPlugins() {
  // Callbacks still work while the plug-ins unregister; then nothing reaches them any more, and a
  // thread waiting to tell them an event goes on.
  for (const auto& plugin : plugins_) plugin->unregisterPlugin();
  ui_->Close();
  // The libraries go before the callbacks, since each plug-in was given a pointer to the table
  // that lives in callbacks_.
  plugins_.clear();
  callbacks_.reset();
}

// An index of Count() or more throws std::out_of_range, here and in the other calls that take an
// index.
const std::string& PluginHost::FileName(std::size_t index) const { return plugins_.at(index)->fileName; }

bool PluginHost::IsEnabled(std::size_t index) const { return plugins_.at(index)->enabled; }

std::string PluginHost::Details(std::size_t index) const {
  const char16_t* text = plugins_.at(index)->getPluginDetails();
  return text ? Utf8FromUtf16(std::u16string_view(text)) : std::string();
}

std::vector<PluginCommand> PluginHost::Commands(std::size_t index) const {
  std::vector<PluginCommand> commands;
  for (const PluginAction& action : plugins_.at(index)->actions)
    commands.push_back({ActionName(action), action.actionCode});
  return commands;
}

void PluginHost::SendAbout(std::size_t index) {
  plugins_.at(index)->onAction(static_cast<std::int32_t>(PluginEvent::AboutPressed));
}

std::string PluginHost::SetEnabled(const std::vector<bool>& enabled) {
  std::string list;
  for (std::size_t i = 0; i < plugins_.size(); ++i) {
    // Entries missing from a short vector count as false. With plug-ins a, b and c, {true, false,
    // true} gives "a#c" and {true} gives "a".
    plugins_[i]->enabled = i < enabled.size() && enabled[i];
    if (!plugins_[i]->enabled) continue;
    if (!list.empty()) list += '#';
    list += plugins_[i]->fileName;
  }
  return list;
}

}  // namespace ordwell
