/*
 * Checks how an update file takes the place of an installed one: the old version becomes the .bak
 * file, the download is used up, and a failure leaves the installed files as they were. Each test
 * keeps the installation and the downloads in separate scratch folders and counts the entries
 * afterwards to find files left over from the exchange.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/support/TestSupport.h"
#include "core/update/UpdateInstall.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::ScratchFolder;

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  // The mask drops the file type and keeps the permission bits. The structure starts zeroed, so a
  // path that cannot be read gives mode 0.
  return st.st_mode & 0777;
}

TEST(ReplaceWithBackup, KeepsThePreviousVersionBesideTheNewOne) {
  ScratchFolder install, temp;
  const std::string target = install.Write("Editor/tool", "old");
  ::chmod(target.c_str(), 0750);
  // An earlier backup is planted so that all three versions can be told apart: "older" must go,
  // "old" must move into its place and "new" become the tool.
  install.Write("Editor/tool.bak", "older");
  const std::string source = temp.Write("download", "new");
  std::string error;
  ASSERT_TRUE(ReplaceWithBackup(target, source, false, &error)) << error;
  EXPECT_EQ(install.Read("Editor/tool"), "new");
  EXPECT_EQ(install.Read("Editor/tool.bak"), "old");
  EXPECT_EQ(ModeOf(target), 0750u);  // an installed program stays runnable
  EXPECT_FALSE(platform::FileExists(source));
  EXPECT_EQ(platform::EntryNamesIn(install.path() + "Editor").size(), 2u);  // nothing staged is left behind
}

TEST(ReplaceWithBackup, CreatesMissingFoldersAndMakesNewProgramsRunnable) {
  ScratchFolder install, temp;
  ASSERT_TRUE(ReplaceWithBackup(install.path() + "Help/Pages/page.htm", temp.Write("a", "<p>"), false));
  // The last argument true asks for a runnable file. Neither target exists yet, so there are no
  // earlier permissions to take over and no backup to make.
  ASSERT_TRUE(ReplaceWithBackup(install.path() + "Compiler/tool", temp.Write("b", "#!/bin/sh\n"), true));
  EXPECT_EQ(install.Read("Help/Pages/page.htm"), "<p>");
  EXPECT_FALSE(platform::FileExists(install.path() + "Help/Pages/page.htm.bak"));
  // Only the owner's execute bit is required of the program, while the page must have none of the
  // three.
  EXPECT_EQ(ModeOf(install.path() + "Compiler/tool") & 0100, 0100u);
  EXPECT_EQ(ModeOf(install.path() + "Help/Pages/page.htm") & 0111, 0u);
}

TEST(ReplaceWithBackup, AFailureLeavesTheInstalledFileAndItsBackup) {
  ScratchFolder install, temp;
  const std::string target = install.Write("tool", "installed");
  install.Write("tool.bak", "backup");
  std::string error;
  // The download does not exist, so the call must fail without having moved the installed file
  // onto its backup.
  EXPECT_FALSE(ReplaceWithBackup(target, temp.path() + "missing-download", false, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(install.Read("tool"), "installed");
  EXPECT_EQ(install.Read("tool.bak"), "backup");
  // A folder where the file should go is not replaced either.
  platform::MakeDirectories(install.path() + "folder");
  EXPECT_FALSE(ReplaceWithBackup(install.path() + "folder", temp.Write("x", "x"), false));
  EXPECT_TRUE(platform::IsDirectory(install.path() + "folder"));
  // The three entries are tool, tool.bak and folder; a fourth would be a file left over from one
  // of the failed calls.
  EXPECT_EQ(platform::EntryNamesIn(install.path()).size(), 3u);
}

}  // namespace
}  // namespace ordwell
