/*
 * Checks the project properties from their listing to the project file. One table of properties
 * serves the editing of a project, the enabling of fields and the stored defaults, which can be
 * applied over a project's own values. The tests follow a value through that path: typed text is
 * normalised into the model, the model reports itself modified, and the writer puts the value into
 * the file.
 */
#include "core/project/ProjectProperties.h"

#include <gtest/gtest.h>

#include "core/app/EditorSettings.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectServices.h"
#include "core/project/ProjectWriter.h"
#include "core/support/TestSupport.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

TEST(ProjectProperties, FourteenItemsInGroupsWithTheirChoices) {
  std::string order;
  // Joining group and name into one string lets a single comparison catch a missing, renamed,
  // regrouped or reordered property.
  for (const PropertyInfo& info : Properties()) order += std::string(info.group) + "/" + info.name + ";";
  EXPECT_EQ(order,
            "Application/Title;Application/Application Type;Application/Icon;Application/Filename;"
            "Screen/Screen Type;Screen/Window Resolution;Screen/Fullscreen Resolution;Media/Compress;Media/Encrypt;"
            "Version Information/Comments;Version Information/Company;Version Information/Copyright;"
            "Version Information/Description;Version Information/Version;");
  const auto full = PropertyChoices(PropertyId::FullscreenResolution);
  ASSERT_EQ(full.size(), 66u);
  EXPECT_EQ(full[7], "800x600x16");
  // The list holds the 33 sizes twice, so index 33 starts again at 320x200 with the x32 ending,
  // while index 7 still ends in x16.
  EXPECT_EQ(full[33], "320x200x32");
  EXPECT_EQ(full[65], "2800x2100x32");
  EXPECT_EQ(PropertyChoices(PropertyId::WindowResolution).size(), 33u);
  EXPECT_EQ(PropertyChoices(PropertyId::ScreenType).size(), 5u);
  EXPECT_TRUE(PropertyChoices(PropertyId::Icon).empty());
  // The defaults page words one description its own way.
  EXPECT_STREQ(PropertyInfoOf(PropertyId::Encrypt).defaultsDescription,
               "Option to encytpt media that is part of the project");
}

TEST(ProjectProperties, EditsFollowTheirRules) {
  // What the edit returns for display and what the model keeps are checked apart, because they can
  // differ. An empty title shows My Application but is stored empty, and a lower-case yes for
  // Encrypt is shown as typed but stored as No.
  struct Case {
    PropertyId id;
    std::string typed;
    std::string shown;
    std::string stored;
  };
  const std::string dir = "/home/a/Pong/";
  const Case cases[] = {
      {PropertyId::Filename, "", "Temp.exe", "Temp.exe"},
      {PropertyId::Filename, "game", "game.exe", "game.exe"},
      {PropertyId::Filename, "bin/Game.ExE", "bin/Game.ExE", "bin/Game.ExE"},
      {PropertyId::Title, "", "My Application", ""},
      {PropertyId::Icon, dir + "game.ico", "game.ico", "game.ico"},
      {PropertyId::Icon, dir + "gfx/game.ico", "gfx/game.ico", "gfx/game.ico"},
      {PropertyId::Icon, "/usr/share/game.ico", "/usr/share/game.ico", "/usr/share/game.ico"},
      // The project folder inside another path is no reason to cut the path.
      {PropertyId::Icon, "/backup" + dir + "game.ico", "/backup" + dir + "game.ico", "/backup" + dir + "game.ico"},
      {PropertyId::Compress, "Yes", "Yes", "Yes"},
      {PropertyId::Encrypt, "yes", "yes", "No"},
      {PropertyId::Version, "2.1.0.7", "2.1.0.7", "2.1.0.7"},
      {PropertyId::Company, "Acme", "Acme", "Acme"},
  };
  for (const Case& c : cases) {
    // Each row gets a fresh project, so the modified mark at the end can only come from that row's
    // own edit.
    ProjectModel project;
    // The folder must be known before the edit, because icon paths below it are shortened against
    // it.
    project.directory = dir;
    EXPECT_EQ(EditProjectProperty(project, c.id, c.typed), c.shown) << c.typed;
    EXPECT_EQ(ProjectPropertyValue(project, c.id), c.stored) << c.typed;
    EXPECT_TRUE(project.modified());
  }
}

TEST(ProjectProperties, EnablingFollowsTypeAndScreen) {
  ProjectModel project;
  // The project is captured by reference, so each call judges the type and screen mode set just
  // before it.
  const auto enabled = [&](PropertyId id) { return PropertyEnabled(project, id); };
  project.buildType = "exe";
  project.graphicsMode = "desktop";
  // Negating an "or" demands that both properties are disabled; one enabled property fails the
  // check.
  EXPECT_FALSE(enabled(PropertyId::Compress) || enabled(PropertyId::Encrypt));
  EXPECT_FALSE(enabled(PropertyId::WindowResolution) || enabled(PropertyId::FullscreenResolution));
  project.buildType = "media";
  project.graphicsMode = "window";
  EXPECT_TRUE(enabled(PropertyId::Compress) && enabled(PropertyId::Encrypt));
  EXPECT_TRUE(enabled(PropertyId::WindowResolution));
  EXPECT_FALSE(enabled(PropertyId::FullscreenResolution));
  project.graphicsMode = "fullscreen";
  EXPECT_TRUE(enabled(PropertyId::FullscreenResolution));
  EXPECT_FALSE(enabled(PropertyId::WindowResolution));
  EXPECT_TRUE(enabled(PropertyId::Title));
}

TEST(ProjectProperties, DefaultsOverwriteTheProjectAndCountAsAChange) {
  EditorSettings settings = DefaultSettings("/opt/qxp/");
  StoreDefaultProperty(settings, PropertyId::Title, "Space Game");
  StoreDefaultProperty(settings, PropertyId::Compress, "Yes");
  StoreDefaultProperty(settings, PropertyId::Encrypt, "No");
  // These two values are set directly on the settings and must reach the project along with the
  // listed properties.
  settings.QXPropertyInternalVersion = "internal";
  settings.ExternaliseDLLS = true;
  EXPECT_EQ(DefaultPropertyValue(settings, PropertyId::Compress), "Yes");
  EXPECT_EQ(DefaultPropertyValue(settings, PropertyId::Title), "Space Game");

  ProjectModel project;
  project.appTitle = "Pong";
  project.executable = "pong.exe";
  project.company = "Acme";
  ApplyDefaultsToProject(project, settings);
  EXPECT_EQ(project.appTitle, "Space Game");
  EXPECT_EQ(project.executable, settings.QXPropertyExe);
  // An empty default also replaces a filled-in value, so Acme is lost rather than kept as a
  // fallback.
  EXPECT_EQ(project.company, "");
  EXPECT_TRUE(project.compressMedia);
  EXPECT_EQ(project.internalVersion, "internal");
  EXPECT_TRUE(project.externaliseDlls);
  // Offered for saving like any other change, but only when something changed.
  EXPECT_TRUE(project.modified());
  // With the mark cleared, applying the same defaults again finds every value already equal and
  // must leave the mark off.
  project.ClearModified();
  ApplyDefaultsToProject(project, settings);
  EXPECT_FALSE(project.modified());
}

TEST(ProjectProperties, TheEditedVersionIsTheOneTheProjectFileKeeps) {
  test::ScratchFolder folder;
  const EditorSettings settings = DefaultSettings("/opt/qxp/");
  test::ScriptedPrompter prompter;
  ProjectServices services{settings, folder.path(), prompter};
  ProjectModel project;
  // The reset comes first so that the path and version set below are not overwritten by its
  // starting values.
  ResetProject(project, settings, folder.path());
  project.filePath = folder.path() + "p.qxpro";
  EditProjectProperty(project, PropertyId::Version, "3.2.1.0");
  ASSERT_TRUE(WriteProject(project, false, services));
  EXPECT_NE(folder.Read("p.qxpro").find("VerFileNumber=3.2.1.0\r\n"), std::string::npos);
}

}  // namespace
}  // namespace ordwell
