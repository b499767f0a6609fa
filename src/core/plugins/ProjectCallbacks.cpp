/*
 * Answers a plug-in's reads and writes of the open project. Apart from SetProjectValue, each
 * function in the table takes the active target, has UiThreadCalls run the matching Target method
 * on the user-interface thread and brings the result back. FlagOf and TextOf map selectors to
 * members of ProjectModel; selectors without such a member are handled in the Target methods
 * themselves. Since the functions carry no context, active is shared by all ProjectCallbacks
 * objects, and the one made last serves every table handed out.
 */
#include "core/plugins/ProjectCallbacks.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <string_view>

#include "core/app/UiThreadCalls.h"
#include "core/build/CompilerContract.h"
#include "core/build/OutputSink.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectViews.h"
#include "core/project/ProjectWriter.h"
#include "core/text/Cp1252.h"

namespace ordwell {

// What each callback does for a selector, on the user-interface thread.
struct ProjectCallbacks::Target {
  ProjectModel& project;
  std::function<ProjectServices()> services;
  std::shared_ptr<UiThreadCalls> ui;

  std::int32_t GetValue(std::int32_t selector) const;
  static std::int32_t SetValue(std::int32_t selector);
  bool GetFlag(std::int32_t selector) const;
  void SetFlag(bool value, std::int32_t selector);
  // Nothing for the write-only and unknown selectors.
  std::optional<std::string> GetText(std::int32_t selector) const;
  void SetText(const std::string& text, std::int32_t selector);
};

namespace {

using Target = ProjectCallbacks::Target;

// The table plug-ins reach. Guarded, and handed out by shared pointer, because a plug-in's own
// thread may call while the host goes away: the target then lives until that call returns, and its
// closed calls run nothing.
std::mutex activeMutex;
std::shared_ptr<Target> active;

std::shared_ptr<Target> ActiveTarget() {
  std::lock_guard lock(activeMutex);
  return active;
}

// Runs work against the active target on the user-interface thread; fallback when there is none
// or the host has closed.
template <typename Result, typename Work>
Result OnUiThread(Result fallback, Work work) {
  // The copy lets the lock go before the wait for the user-interface thread; held through that
  // wait, it would block a host being made or destroyed there.
  const std::shared_ptr<Target> target = ActiveTarget();
  if (!target) return fallback;
  Result result = fallback;
  // result and work are captured by reference, so Run must not return while the work can still
  // run.
  target->ui->Run([&] { result = work(*target); });
  return result;
}

// Text from a plug-in: NUL-terminated UTF-16; a null pointer is the empty text.
std::string TextFromPlugin(const char16_t* text) {
  return text ? Utf8FromUtf16(std::u16string_view(text)) : std::string();
}

// The position in kFlags is the selector: 0 is compressMedia, 5 is externaliseDlls, and -1 or 6
// gives null. Reordering the entries would change what plug-ins reach.
bool ProjectModel::*FlagOf(std::int32_t selector) {
  static constexpr bool ProjectModel::*kFlags[] = {
      &ProjectModel::compressMedia, &ProjectModel::encryptMedia,    &ProjectModel::removeSafetyCode,
      &ProjectModel::safeArrays,    &ProjectModel::localTempFolder, &ProjectModel::externaliseDlls,
  };
  return selector >= 0 && selector < static_cast<std::int32_t>(std::size(kFlags)) ? kFlags[selector] : nullptr;
}

// Only texts read from and written to the same member belong here; GetText and SetText deal with
// their other selectors before they ask this function.
std::string ProjectModel::*TextOf(std::int32_t selector) {
  switch (selector) {
    case ORDWELL_TEXT_GRAPHICS_MODE: return &ProjectModel::graphicsMode;
    case ORDWELL_TEXT_APP_TITLE: return &ProjectModel::appTitle;
    case ORDWELL_TEXT_ICON: return &ProjectModel::icon;
    case ORDWELL_TEXT_EXECUTABLE: return &ProjectModel::executable;
    default: return nullptr;
  }
}

std::int32_t GetProjectValue(std::int32_t selector) {
  return OnUiThread(std::int32_t{0}, [&](Target& t) { return t.GetValue(selector); });
}

// Needs neither the target nor the user-interface thread, as the answer depends on the selector
// alone and nothing is stored.
std::int32_t SetProjectValue(std::int32_t, std::int32_t selector) { return Target::SetValue(selector); }

std::uint8_t GetProjectFlag(std::int32_t selector) {
  return OnUiThread(std::uint8_t{0}, [&](Target& t) { return static_cast<std::uint8_t>(t.GetFlag(selector)); });
}

void SetProjectFlag(std::uint8_t value, std::int32_t selector) {
  OnUiThread(0, [&](Target& t) {
    t.SetFlag(value != 0, selector);
    return 0;
  });
}

void GetProjectText(char16_t* buffer, std::uint32_t size, std::int32_t selector) {
  const auto text = OnUiThread(std::optional<std::string>(), [&](Target& t) { return t.GetText(selector); });
  if (!text || !buffer) return;
  const std::u16string units = Utf16FromUtf8(*text);
  // size counts UTF-16 units with the NUL, so "abc" needs 4; a character written as a surrogate
  // pair takes two.
  if (size < units.size() + 1) return;  // too small: left untouched
  std::copy(units.begin(), units.end(), buffer);
  buffer[units.size()] = u'\0';
}

void SetProjectText(const char16_t* text, std::int32_t selector) {
  const std::string value = TextFromPlugin(text);
  OnUiThread(0, [&](Target& t) {
    t.SetText(value, selector);
    return 0;
  });
}

}  // namespace

ProjectCallbacks::ProjectCallbacks(ProjectModel& project, std::function<ProjectServices()> services,
                                   std::shared_ptr<UiThreadCalls> ui)
    : target_(std::make_shared<Target>(Target{project, std::move(services), std::move(ui)})),
      table_{GetProjectValue, SetProjectValue, GetProjectFlag, SetProjectFlag,
             GetProjectText,  SetProjectText,  nullptr} {
  std::lock_guard lock(activeMutex);
  active = target_;
}

ProjectCallbacks::~ProjectCallbacks() {
  std::lock_guard lock(activeMutex);
  // An older object destroyed after a newer one was made must not cut the newer one off, so active
  // is cleared only when it is still this object's target.
  if (active == target_) active.reset();
}

std::int32_t Target::GetValue(std::int32_t selector) const {
  return selector == ORDWELL_VALUE_FILE_COUNT ? static_cast<std::int32_t>(project.files().size()) : 0;
}

std::int32_t Target::SetValue(std::int32_t selector) {
  return selector == ORDWELL_VALUE_FILE_COUNT ? ORDWELL_STATUS_READ_ONLY : ORDWELL_STATUS_UNKNOWN;
}

bool Target::GetFlag(std::int32_t selector) const {
  const auto flag = FlagOf(selector);
  return flag && project.*flag;
}

void Target::SetFlag(bool value, std::int32_t selector) {
  const auto flag = FlagOf(selector);
  if (!flag) return;
  // The member is set before the panes are asked for, so it changes even when there are none, and
  // the refresh finds the new value.
  project.*flag = value;
  const ProjectServices current = services();
  if (!current.views) return;
  current.views->RefreshProperties();
  current.views->ExpandProjectRoot();
}

std::optional<std::string> Target::GetText(std::int32_t selector) const {
  switch (selector) {
    case ORDWELL_TEXT_PROJECT_FILE: return project.filePath;
    case ORDWELL_TEXT_WRITE_PATH: return services().tempFolder + kTempProjectName;
    case ORDWELL_TEXT_FINAL_SOURCE: return services().tempFolder + kHelpSourceName;
    // Index 3 is the fourth file; with three files or fewer the text is empty rather than absent.
    case ORDWELL_TEXT_FOURTH_FILE: return project.files().size() > 3 ? project.files()[3].path : std::string();
    default:
      if (const auto text = TextOf(selector)) return project.*text;
      return std::nullopt;
  }
}

void Target::SetText(const std::string& text, std::int32_t selector) {
  const ProjectServices current = services();
  switch (selector) {
    case ORDWELL_TEXT_PROJECT_FILE:
      // Folders in memory end with a separator; the rest of the program appends names to it.
      project.directory = WithTrailingSlash(text);
      return;
    case ORDWELL_TEXT_WRITE_PATH: project.writePath = text; return;
    case ORDWELL_TEXT_FINAL_SOURCE: project.finalSource = text; return;
    case ORDWELL_TEXT_OUTPUT_MESSAGE:
      if (current.output) current.output->AddOutputMessage(text, OutputKind::Message);
      return;
    default:
      // Selectors that can only be read, such as ORDWELL_TEXT_FOURTH_FILE, end up here too and,
      // having no field, change nothing.
      if (const auto field = TextOf(selector)) {
        project.*field = text;
        if (current.views) current.views->RefreshProperties();  // the pane shows these values
      }
  }
}

}  // namespace ordwell
