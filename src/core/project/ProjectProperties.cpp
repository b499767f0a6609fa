/*
 * Ties the entries of a property list to the fields behind them in the project and in the
 * settings. One table holds the texts, and FieldsOf maps an id to pointers to members, so plain
 * reading and writing need no case for each property. Values travel as text, flags as Yes and No.
 * EditProjectProperty applies the special rules and marks the change, while StoreDefaultProperty
 * writes to the settings as given. A new property needs a table row, a case in FieldsOf and, for a
 * list, its choices.
 */
#include "core/project/ProjectProperties.h"

#include <tuple>

#include "core/app/EditorSettings.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

constexpr const char* kResolutionDescription = "The screen resolution your application uses on loading";

// The rows have to stand in the order of the PropertyId values, because PropertyInfoOf uses the id
// as the index; a row out of place would show another property's texts.
const std::array<PropertyInfo, kPropertyCount> kProperties = {{
    {PropertyId::Title, "Application", "Title", PropertyKind::Text,
     "Enter the text that you would like to be shown in your applications title bar", nullptr},
    {PropertyId::ApplicationType, "Application", "Application Type", PropertyKind::List,
     "The type of application produced by the compiler", nullptr},
    {PropertyId::Icon, "Application", "Icon", PropertyKind::File, "Specifies the icon used by your application",
     nullptr},
    {PropertyId::Filename, "Application", "Filename", PropertyKind::File,
     "Specifies the filename created by the compiler", nullptr},
    {PropertyId::ScreenType, "Screen", "Screen Type", PropertyKind::List,
     "The screen type your application uses on loading", nullptr},
    {PropertyId::WindowResolution, "Screen", "Window Resolution", PropertyKind::List, kResolutionDescription, nullptr},
    {PropertyId::FullscreenResolution, "Screen", "Fullscreen Resolution", PropertyKind::List, kResolutionDescription,
     nullptr},
    {PropertyId::Compress, "Media", "Compress", PropertyKind::List,
     "Option to compress media that is part of the project", nullptr},
    {PropertyId::Encrypt, "Media", "Encrypt", PropertyKind::List, "Option to encrypt media that is part of the project",
     "Option to encytpt media that is part of the project"},
    {PropertyId::Comments, "Version Information", "Comments", PropertyKind::Text,
     "Enter any comments regarding the application", nullptr},
    {PropertyId::Company, "Version Information", "Company", PropertyKind::Text,
     "Enter the company details regarding the application", nullptr},
    {PropertyId::Copyright, "Version Information", "Copyright", PropertyKind::Text, "Enter the applications copyright",
     nullptr},
    {PropertyId::Description, "Version Information", "Description", PropertyKind::Text,
     "Enter the applications description", nullptr},
    {PropertyId::Version, "Version Information", "Version", PropertyKind::Text,
     "Enter the version number of your application in the format a.b.c.d", nullptr},
}};

const char* const kWindowResolutions[] = {
    "320x200",   "320x240",   "400x300",   "480x360",   "512x384",   "640x400",   "640x480",   "800x600",   "960x720",
    "1024x768",  "1152x864",  "1280x720",  "1280x768",  "1280x800",  "1280x960",  "1280x1024", "1366x768",  "1400x1050",
    "1440x900",  "1440x960",  "1600x900",  "1600x1024", "1600x1200", "1680x1050", "1920x1080", "1920x1200", "1920x1400",
    "1920x1440", "2048x1152", "2048x1536", "2560x1600", "2560x2048", "2800x2100",
};

// Where a property lives: a text field or a flag, in the project and in the settings. The version
// the list edits is the file version ("VerFileNumber"): the product number the project file
// carries is fixed.
struct Fields {
  // For the project and for the settings exactly one pointer is set, text or flag, and it is the
  // same kind for both. Users of this struct test the flag pointer and take text when it is null.
  std::string ProjectModel::*projectText = nullptr;
  bool ProjectModel::*projectFlag = nullptr;
  std::string EditorSettings::*settingsText = nullptr;
  bool EditorSettings::*settingsFlag = nullptr;
};

Fields FieldsOf(PropertyId id) {
  using P = ProjectModel;
  using S = EditorSettings;
  // Every id in use needs a case here. The empty result after the switch has only null pointers,
  // which the callers would go through as text without a further check.
  switch (id) {
    case PropertyId::Title: return {&P::appTitle, nullptr, &S::QXPropertyTitle};
    case PropertyId::ApplicationType: return {&P::buildType, nullptr, &S::QXPropertyBuildType};
    case PropertyId::Icon: return {&P::icon, nullptr, &S::QXPropertyIcon};
    case PropertyId::Filename: return {&P::executable, nullptr, &S::QXPropertyExe};
    case PropertyId::ScreenType: return {&P::graphicsMode, nullptr, &S::QXPropertyScreenType};
    case PropertyId::WindowResolution: return {&P::windowResolution, nullptr, &S::QXPropertyWindowResolution};
    case PropertyId::FullscreenResolution: return {&P::fullscreenResolution, nullptr, &S::QXPropertyFullResolution};
    case PropertyId::Compress: return {nullptr, &P::compressMedia, nullptr, &S::QXPropertyCompressMedia};
    case PropertyId::Encrypt: return {nullptr, &P::encryptMedia, nullptr, &S::QXPropertyEncryptMedia};
    case PropertyId::Comments: return {&P::verComments, nullptr, &S::QXPropertyFileComments};
    case PropertyId::Company: return {&P::company, nullptr, &S::QXPropertyFileCompany};
    case PropertyId::Copyright: return {&P::copyright, nullptr, &S::QXPropertyFileCopyright};
    case PropertyId::Description: return {&P::description, nullptr, &S::QXPropertyFileDescription};
    case PropertyId::Version: return {&P::version, nullptr, &S::QXPropertyFileVersion};
  }
  return {};
}

// These words have to match the choices of Compress and Encrypt and the tests for "Yes" when a
// value is stored.
std::string FlagText(bool flag) { return flag ? "Yes" : "No"; }

// Everything the "Defaults" command copies, to tell whether it changed anything.
auto CopiedByDefaults(const ProjectModel& p) {
  // The tuple holds references, so nothing is copied, but both projects have to outlive the
  // comparison. It has to list each field that ApplyProjectDefaults sets; one left out could
  // change without the project being marked modified.
  return std::tie(p.appTitle, p.buildType, p.icon, p.executable, p.graphicsMode, p.fullscreenResolution,
                  p.windowResolution, p.compressMedia, p.encryptMedia, p.version, p.internalVersion, p.verComments,
                  p.company, p.description, p.copyright, p.removeSafetyCode, p.safeArrays, p.localTempFolder,
                  p.externaliseDlls);
}

}  // namespace

const std::array<PropertyInfo, kPropertyCount>& Properties() { return kProperties; }

const PropertyInfo& PropertyInfoOf(PropertyId id) { return kProperties[static_cast<std::size_t>(id)]; }

// The choices are also the stored values: PropertyEnabled compares with media, window and
// fullscreen, so a spelling changed here has to be changed there as well. Free text and file
// properties have no choices.
std::vector<std::string> PropertyChoices(PropertyId id) {
  switch (id) {
    case PropertyId::ApplicationType: return {"exe", "media", "installer", "alone"};
    case PropertyId::ScreenType: return {"fullscreen", "window", "desktop", "fulldesktop", "hidden"};
    case PropertyId::WindowResolution: return {std::begin(kWindowResolutions), std::end(kWindowResolutions)};
    case PropertyId::FullscreenResolution: {
      std::vector<std::string> choices;
      // Depth is the outer loop, so the 33 sizes with x16 come first, from 320x200x16 on, then the
      // same 33 with x32.
      for (const char* depth : {"x16", "x32"})
        for (const char* resolution : kWindowResolutions) choices.push_back(std::string(resolution) + depth);
      return choices;
    }
    case PropertyId::Compress:
    case PropertyId::Encrypt: return {"Yes", "No"};
    default: return {};
  }
}

std::string ProjectPropertyValue(const ProjectModel& project, PropertyId id) {
  const Fields fields = FieldsOf(id);
  return fields.projectFlag ? FlagText(project.*fields.projectFlag) : project.*fields.projectText;
}

std::string DefaultPropertyValue(const EditorSettings& settings, PropertyId id) {
  const Fields fields = FieldsOf(id);
  return fields.settingsFlag ? FlagText(settings.*fields.settingsFlag) : settings.*fields.settingsText;
}

void StoreDefaultProperty(EditorSettings& settings, PropertyId id, const std::string& value) {
  const Fields fields = FieldsOf(id);
  // Anything other than exactly "Yes", a lower-case "yes" included, stores false.
  if (fields.settingsFlag)
    settings.*fields.settingsFlag = value == "Yes";
  else
    settings.*fields.settingsText = value;
}

std::string ExecutableNameRule(const std::string& value) {
  if (value.empty()) return "Temp.exe";
  // An entry of game becomes game.exe, while GAME.EXE stays as typed.
  return EndsWithNoCase(value, "EXE") ? value : value + ".exe";
}

// The stored value and the one returned for display can differ, so both start as the entered value
// and the cases adjust one or both.
std::string EditProjectProperty(ProjectModel& project, PropertyId id, const std::string& value) {
  std::string stored = value;
  std::string shown = value;
  switch (id) {
    case PropertyId::Title:
      if (value.empty()) shown = "My Application";  // the title itself stays empty
      break;
    // With project directory /p/, /p/gfx/a.ico is stored as gfx/a.ico; an icon from elsewhere
    // keeps its full path.
    case PropertyId::Icon:
      // Inside the project folder the icon travels with the project.
      stored = shown = RelativeToProject(value, project.directory);
      break;
    case PropertyId::Filename: stored = shown = ExecutableNameRule(value); break;
    default: break;
  }
  const Fields fields = FieldsOf(id);
  if (fields.projectFlag)
    project.*fields.projectFlag = stored == "Yes";
  else
    project.*fields.projectText = stored;
  // Marked without a comparison, so entering the same value again counts as a change too.
  project.MarkModified();
  return shown;
}

// The answer follows two other properties, the application type and the screen type, so after
// either is edited an earlier answer may no longer hold.
bool PropertyEnabled(const ProjectModel& project, PropertyId id) {
  switch (id) {
    case PropertyId::Compress:
    case PropertyId::Encrypt: return project.buildType == "media";
    case PropertyId::WindowResolution: return project.graphicsMode == "window";
    case PropertyId::FullscreenResolution: return project.graphicsMode == "fullscreen";
    default: return true;
  }
}

void ApplyDefaultsToProject(ProjectModel& project, const EditorSettings& settings) {
  // The copy has to be taken before the defaults overwrite the fields that it is compared with.
  const ProjectModel before = project;
  ApplyProjectDefaults(project, settings);
  project.appTitle = settings.QXPropertyTitle;
  // Equal fields leave the flag as it was, so a project already modified stays modified.
  if (CopiedByDefaults(project) != CopiedByDefaults(before)) project.MarkModified();
}

}  // namespace ordwell
