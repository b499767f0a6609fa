#pragma once
// The fourteen build properties as the property lists show them (groups, kinds, choices and
// descriptions), their values in the project and in the new-project defaults of the settings, and
// the rules that follow an edit.
#include <array>
#include <string>
#include <vector>

namespace ordwell {

class ProjectModel;
struct EditorSettings;

enum class PropertyId {
  Title,
  ApplicationType,
  Icon,
  Filename,
  ScreenType,
  WindowResolution,
  FullscreenResolution,
  Compress,
  Encrypt,
  Comments,
  Company,
  Copyright,
  Description,
  Version,
};
inline constexpr std::size_t kPropertyCount = 14;

// List values are picked and cannot be typed; a file value can be typed or browsed for.
enum class PropertyKind { Text, List, File };

struct PropertyInfo {
  PropertyId id;
  const char* group;
  const char* name;
  PropertyKind kind;
  const char* description;          // in the project's properties pane
  const char* defaultsDescription;  // on the page of the new-project defaults
};

// In display order, group by group.
const std::array<PropertyInfo, kPropertyCount>& Properties();
const PropertyInfo& PropertyInfoOf(PropertyId id);

// The values a list property offers, in order; empty for text and file properties.
std::vector<std::string> PropertyChoices(PropertyId id);

// Values as the lists show them; the two media flags as "Yes" or "No".
std::string ProjectPropertyValue(const ProjectModel& project, PropertyId id);
std::string DefaultPropertyValue(const EditorSettings& settings, PropertyId id);
// A flag is set exactly when the value is "Yes".
void StoreDefaultProperty(EditorSettings& settings, PropertyId id, const std::string& value);

// Stores an edit of the properties pane in the project by the pane's rules and marks the project
// modified; returns the text the list shows afterwards.
std::string EditProjectProperty(ProjectModel& project, PropertyId id, const std::string& value);

// The output file's name: "Temp.exe" when empty, ".exe" appended unless it already ends in "exe".
std::string ExecutableNameRule(const std::string& value);

// Whether an item can be edited for the project's current values: the media options only for
// media builds, each resolution only for its own screen type.
bool PropertyEnabled(const ProjectModel& project, PropertyId id);

// The "Defaults" command: every property the defaults hold (also the internal version and the
// build switches that no list shows) copied into the project, which is marked modified when that
// changed anything.
void ApplyDefaultsToProject(ProjectModel& project, const EditorSettings& settings);

}  // namespace ordwell
