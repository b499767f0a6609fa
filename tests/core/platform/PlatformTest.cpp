/*
 * Runs the file and folder helpers on real files, with a scratch folder for each test. Permissions
 * are set with chmod and read back with stat, so the helpers are checked against the system and
 * not only against each other.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "core/support/TestSupport.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell::platform {
namespace {

using test::ScratchFolder;

TEST(Platform, PrivateTemporaryFolderIsRefusedWhenShared) {
  ScratchFolder folder;
  const FolderResult mine = PreparePrivateFolder(folder.path() + "mine", UserId());
  EXPECT_EQ(mine.path, folder.path() + "mine/");
  struct stat st {};
  ASSERT_EQ(stat(mine.path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // Asking for the same folder under another user id makes its owner a foreign one, without the
  // need for a second account.
  const FolderResult foreign = PreparePrivateFolder(folder.path() + "mine", UserId() + 1);
  EXPECT_TRUE(foreign.path.empty());
  EXPECT_NE(foreign.error.find("belongs to another user"), std::string::npos);

  ASSERT_EQ(mkdir((folder.path() + "open").c_str(), 0777), 0);
  // mkdir takes the bits of the umask away from its mode, so with 022 the folder would be 0755;
  // chmod sets all of them.
  ASSERT_EQ(chmod((folder.path() + "open").c_str(), 0777), 0);
  EXPECT_TRUE(PreparePrivateFolder(folder.path() + "open", UserId()).path.empty());

  // A plain file at the path is refused as well.
  folder.Write("file", "x");
  EXPECT_TRUE(PreparePrivateFolder(folder.path() + "file", UserId()).path.empty());
}

TEST(Platform, AtomicWriteReplacesAndKeepsPermissions) {
  ScratchFolder folder;
  // The old text is longer than the new one, so any part left behind would show in the comparison
  // below.
  const std::string path = folder.Write("a.txt", "old content that is longer");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  std::string text;
  ASSERT_TRUE(ReadFile(path, text));
  EXPECT_EQ(text, "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(folder.path() + "no/such/folder.txt", "x", &error));
  EXPECT_NE(error.find("no/such"), std::string::npos);
}

TEST(Platform, ReadOnlyMeansNoOwnerWritePermission) {
  ScratchFolder folder;
  const std::string path = folder.Write("r.txt", "x");
  EXPECT_FALSE(IsReadOnly(path));
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_TRUE(IsReadOnly(path));
  EXPECT_TRUE(MakeWritable(path));
  EXPECT_FALSE(IsReadOnly(path));
}

TEST(Platform, PathsFromWindowsDataResolveWithoutRegardToCase) {
  ScratchFolder folder;
  folder.Write("Games/Pong/Main.qxa", "");
  EXPECT_EQ(ResolvePathCase(folder.path() + "games/PONG/main.QXA"), folder.path() + "Games/Pong/Main.qxa");
  // If a part of the path is not found, the whole path comes back as given, even "games", which
  // does exist in another case.
  EXPECT_EQ(ResolvePathCase(folder.path() + "games/none.qxa"), folder.path() + "games/none.qxa");
  const std::string unique = CreateUniqueFile(folder.path(), "Halcyte", ".tmp");
  EXPECT_TRUE(FileExists(unique));
  // The first file still exists, so the second call has to choose another name.
  EXPECT_NE(unique, CreateUniqueFile(folder.path(), "Halcyte", ".tmp"));
}

}  // namespace
}  // namespace ordwell::platform
