/*
 * Checks the POSIX side of the platform layer against real files, pipes, links, permissions and
 * shared-memory blocks. Tests that need files build them in a ScratchFolder of their own, call the
 * function under test, and then ask the system itself, through stat, lstat or a fresh read, what
 * came of it. The paths they join rely on ScratchFolder::path() ending in '/'. Steps that need
 * something owned by another user run only as root. The umask and the environment belong to the
 * whole process, so tests that change them cannot share it with others running at the same time.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/support/TestSupport.h"
#include "platform/Files.h"
#include "platform/Folders.h"
#include "platform/OutputFile.h"
#include "platform/SharedMemory.h"
#include "platform/posix/Umask.h"
#include "platform/posix/UserFolders.h"

namespace ordwell::platform {
namespace {

using test::ScratchFolder;

// The traditional id of the unprivileged user "nobody" (and of its group).
constexpr uid_t kNobody = 65534;

TEST(Platform, PrivateTemporaryFolderIsRefusedWhenShared) {
  ScratchFolder folder;
  const FolderResult mine = PreparePrivateFolder(folder.path() + "mine", UserId());
  EXPECT_EQ(mine.path, folder.path() + "mine/");
  struct stat st {};
  ASSERT_EQ(stat(mine.path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  // The folder exists by now with mode 0700, and only the expected user differs. The refusal
  // therefore comes from the owner check, which the message confirms.
  const FolderResult foreign = PreparePrivateFolder(folder.path() + "mine", UserId() + 1);
  EXPECT_TRUE(foreign.path.empty());
  EXPECT_NE(foreign.error.find("belongs to another user"), std::string::npos);

  // The umask cuts the mode given to mkdir: with 022, 0777 becomes 0755. The chmod after it is not
  // cut, so the folder really is open to others.
  ASSERT_EQ(mkdir((folder.path() + "open").c_str(), 0777), 0);
  ASSERT_EQ(chmod((folder.path() + "open").c_str(), 0777), 0);
  EXPECT_TRUE(PreparePrivateFolder(folder.path() + "open", UserId()).path.empty());

  // A name already taken by something other than a folder is refused too, even though the file is
  // the user's own.
  folder.Write("file", "x");
  EXPECT_TRUE(PreparePrivateFolder(folder.path() + "file", UserId()).path.empty());
}

// The first rule is the bound in bytes. Of the two flags the cases below add, the first accepts
// the beginning of a longer file, and the second refuses symbolic links and files of other users.
constexpr ReadRules kTenBytes{10};

TEST(Platform, OnlyRegularFilesWithinTheirBoundAreRead) {
  ScratchFolder folder;
  const std::string file = folder.Write("ten.txt", "0123456789");
  const std::string longer = folder.Write("eleven.txt", "0123456789A");
  const std::string pipe = folder.path() + "pipe";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);  // no writer: a blocking open would wait for ever
  ASSERT_EQ(symlink(file.c_str(), (folder.path() + "link").c_str()), 0);
  const struct {
    std::string path;
    ReadRules rules;
    std::string content;  // read when the error is empty
    std::string error;
  } cases[] = {
      {file, kTenBytes, "0123456789", ""},
      {longer, kTenBytes, "", longer + " is larger than 10 bytes"},
      {longer, {10, true}, "0123456789", "only the first 10 bytes of " + longer + " were read"},
      {pipe, kTenBytes, "", pipe + " is a pipe, not a regular file"},
      {"/dev/zero", {1024 * 1024 * 1024}, "", "/dev/zero is a device, not a regular file"},
      {folder.path(), kTenBytes, "", folder.path() + " is a folder, not a regular file"},
      {folder.path() + "link", kTenBytes, "0123456789", ""},
      {folder.path() + "link", {10, false, true}, "", folder.path() + "link is a symbolic link"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // A marker instead of an empty string, so that a failed read can be seen to leave the caller's
    // text alone.
    std::string text = "untouched";
    const ReadResult read = ReadFile(c.path, text, c.rules);
    EXPECT_EQ(read.error, c.error);
    // Success is told by the content, not by an empty error. The eleven-byte file read with {10,
    // true} succeeds with "0123456789" and still carries a message that only the first 10 bytes
    // were read.
    EXPECT_EQ(read.ok, c.content != "");
    EXPECT_EQ(text, read.ok ? c.content : "untouched");
    // Each path in the table exists, so a refusal must not be reported as a missing file.
    EXPECT_FALSE(read.missing);
  }
  std::string text;
  const ReadResult missing = ReadFile(folder.path() + "none", text, kTenBytes);
  EXPECT_TRUE(missing.missing);
  EXPECT_FALSE(missing.ok);
}

// Root could read the file whatever its owner, so the second refusal can only come from the
// ownership rule and not from the system.
TEST(Platform, AnotherUsersFileIsReadOnlyWhenOwnFilesAreNotRequired) {
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  ScratchFolder folder;
  const std::string path = folder.Write("theirs.txt", "x");
  ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  std::string text;
  EXPECT_TRUE(ReadFile(path, text, kTenBytes));
  EXPECT_EQ(ReadFile(path, text, {10, false, true}).error, path + " belongs to another user");
}

TEST(Platform, AtomicWriteReplacesAndKeepsPermissions) {
  ScratchFolder folder;
  // Longer than the new content: bytes left over from the old file would show in the comparison
  // below.
  const std::string path = folder.Write("a.txt", "old content that is longer");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(folder.Read("a.txt"), "new");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  std::string error;
  // A file in a folder that does not exist cannot be written, and no folder is made for it. The
  // message has to name the path.
  EXPECT_FALSE(WriteFileAtomic(folder.path() + "no/such/folder.txt", "x", &error));
  EXPECT_NE(error.find("no/such"), std::string::npos);
}

TEST(Platform, NewFilesTakeTheUmaskWhichReadingItLeavesInPlace) {
  ScratchFolder folder;
  // The umask can only be read by setting another one, so this call both fetches the old value and
  // replaces it. The last statement of the test puts it back.
  const mode_t before = ::umask(0);
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{027}}) {
    SCOPED_TRACE(mask);
    ::umask(mask);
    EXPECT_EQ(CurrentUmask(), mask);
    // The mask goes into the name in decimal, 022 giving "new18.txt". Each round thus creates a
    // new file, where an existing one would keep its old permissions.
    const std::string path = folder.path() + "new" + std::to_string(mask) + ".txt";
    ASSERT_TRUE(WriteFileAtomic(path, "x"));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // Worked through: 022 leaves 0644, 077 leaves 0600 and 027 leaves 0640.
    EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
    EXPECT_EQ(::umask(mask), mask);  // still in force
  }
  ::umask(before);
}

// Three names lead to one file: shared/Lib.qxa itself, a symbolic link in game/ and a hard link in
// other/. Replacing the name that was given would turn the symbolic link into a separate file, and
// replacing the shared name would cut off the hard link.
TEST(Platform, AtomicWriteGoesThroughLinksToTheFileTheyShare) {
  ScratchFolder folder;
  const std::string shared = folder.Write("shared/Lib.qxa", "old");
  const std::string linked = folder.path() + "game/Lib.qxa";
  folder.Write("game/.keep", "");
  // A relative target is resolved from the folder that holds the link, here game/, hence the
  // "../".
  ASSERT_EQ(symlink("../shared/Lib.qxa", linked.c_str()), 0);
  const std::string second = folder.path() + "other/Lib.qxa";
  folder.Write("other/.keep", "");
  ASSERT_EQ(link(shared.c_str(), second.c_str()), 0);

  ASSERT_TRUE(WriteFileAtomic(linked, "new"));
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report a regular file either way.
  ASSERT_EQ(lstat(linked.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(folder.Read("shared/Lib.qxa"), "new");
  EXPECT_EQ(folder.Read("other/Lib.qxa"), "new");  // a second hard link sees the edit too
  // The single entry shows that no temporary file stays behind beside the shared one.
  EXPECT_TRUE(EntryNamesIn(folder.path() + "shared").size() == 1);

  // A link to nothing makes the write fail; it must not bring the link's target into being.
  ASSERT_EQ(symlink("nowhere.qxa", (folder.path() + "game/dangling.qxa").c_str()), 0);
  EXPECT_FALSE(WriteFileAtomic(folder.path() + "game/dangling.qxa", "x"));
  EXPECT_FALSE(FileExists(folder.path() + "game/nowhere.qxa"));
  // Opening a pipe for writing waits for a reader, and there is none here. The kind of file has to
  // be found out before such an open.
  ASSERT_EQ(mkfifo((folder.path() + "pipe").c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(WriteFileAtomic(folder.path() + "pipe", "x", &error));
  EXPECT_EQ(error, folder.path() + "pipe is a pipe, not a regular file");
}

// Creating is tried on a file, on a link to it and on a link to nothing. Each name counts as
// taken, so neither the file nor the target of a link may be touched.
TEST(Platform, OutputFileCreatedNewNeverWritesThroughWhatIsThere) {
  ScratchFolder folder;
  const std::string target = folder.Write("target.txt", "kept");
  const std::string link = folder.path() + "link.txt";
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const std::string& taken : {target, link, folder.path() + "dangling.txt"}) {
    if (taken.ends_with("dangling.txt")) {
      ASSERT_EQ(symlink("nowhere.txt", taken.c_str()), 0);
    }
    OutputFile file;
    std::string error;
    EXPECT_FALSE(file.Create(taken, &error)) << taken;
    // rfind with start 0 can match only at the beginning, so this compares the prefix and leaves
    // open the reason that follows it.
    EXPECT_EQ(error.rfind("cannot create " + taken, 0), 0u) << error;
  }
  EXPECT_EQ(folder.Read("target.txt"), "kept");
  EXPECT_FALSE(FileExists(folder.path() + "nowhere.txt"));

  OutputFile fresh;
  ASSERT_TRUE(fresh.Create(folder.path() + "new.txt"));
  ASSERT_TRUE(fresh.Write("written"));
  ASSERT_TRUE(fresh.Close());
  EXPECT_EQ(folder.Read("new.txt"), "written");
}

TEST(Platform, AtomicWriteKeepsTheOwnerAndGroupOfAnotherUsersFile) {
  if (geteuid() != 0) GTEST_SKIP() << "another user's file can be made only as root";
  ScratchFolder folder;
  const std::string path = folder.Write("team/Main.qxa", "old");
  ASSERT_EQ(chown(path.c_str(), kNobody, kNobody), 0);
  // With a common umask of 022 a newly made file would get 0644, so the group's write permission
  // survives only if it is carried over.
  ASSERT_EQ(chmod(path.c_str(), 0664), 0);
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, kNobody);
  EXPECT_EQ(st.st_gid, kNobody);
  // The wider mask 07777 also covers the set-id and sticky bits, which must not appear.
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(folder.Read("team/Main.qxa"), "new");
}

// A leftover is known by its whole name: a dot, the file's name, ".ordwell-" and exactly six
// characters. "a1B2c3" fits, "notes" has five, and the third file belongs to Other.qxa.
TEST(Platform, AtomicWriteRemovesWhatInterruptedSavesOfTheFileLeft) {
  ScratchFolder folder;
  const std::string path = folder.Write("Main.qxa", "old");
  folder.Write(".Main.qxa.ordwell-a1B2c3", "half");  // a save that was killed
  folder.Write(".Main.qxa.ordwell-notes", "not ours: not six characters");
  folder.Write(".Other.qxa.ordwell-a1B2c3", "another file's save");
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  std::vector<std::string> names = EntryNamesIn(folder.path());
  // A folder lists its entries in no particular order. Sorted, the names with a leading dot come
  // before "Main.qxa".
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".Main.qxa.ordwell-notes", ".Other.qxa.ordwell-a1B2c3", "Main.qxa"}));
}

TEST(Platform, RuntimeFolderOnlyWhenItIsOursAndClosedToOthers) {
  ScratchFolder folder;
  const char* saved = getenv("XDG_RUNTIME_DIR");
  // Copied at once, because the setenv calls below may invalidate the pointer that getenv
  // returned.
  const std::string before = saved ? saved : "";
  const std::string runtime = folder.path() + "run";
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  EXPECT_EQ(RuntimeDirectory(), runtime + "/");
  ASSERT_EQ(chmod(runtime.c_str(), 01777), 0);  // like /tmp: anyone could bind our names first
  EXPECT_EQ(RuntimeDirectory(), "");
  if (geteuid() == 0) {
    // Back to the mode that was accepted above, so that only the foreign owner can be the reason
    // for the empty result.
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    ASSERT_EQ(chown(runtime.c_str(), kNobody, kNobody), 0);
    EXPECT_EQ(RuntimeDirectory(), "");
  }
  // An empty value is treated like an unset one when the variable is put back.
  if (before.empty())
    unsetenv("XDG_RUNTIME_DIR");
  else
    setenv("XDG_RUNTIME_DIR", before.c_str(), 1);
}

TEST(Platform, SharedMemoryOfAnotherUserIsNotRemoved) {
  // The process id keeps test runs at the same time from meeting in one block, as these names are
  // shared by the whole system.
  const std::string name = "/ordwell-platform-test-" + std::to_string(getpid());
  int fd = shm_open(name.c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  close(fd);
  // Success means that no block of this name is left, so removing it a second time succeeds as
  // well.
  EXPECT_TRUE(RemoveOwnSharedMemory(name));
  EXPECT_LT(shm_open(name.c_str(), O_RDONLY, 0), 0);
  EXPECT_TRUE(RemoveOwnSharedMemory(name));  // nothing there

  if (geteuid() != 0) GTEST_SKIP() << "another user's block can be made only as root";
  fd = shm_open(name.c_str(), O_CREAT | O_RDWR, 0600);
  ASSERT_GE(fd, 0);
  // Root would be allowed to unlink this block, so the refusal below must come from comparing
  // owners.
  ASSERT_EQ(fchown(fd, kNobody, kNobody), 0);
  close(fd);
  EXPECT_FALSE(RemoveOwnSharedMemory(name));
  fd = shm_open(name.c_str(), O_RDONLY, 0);
  EXPECT_GE(fd, 0);
  close(fd);
  // A block outlives its process until it is unlinked, so the test has to clear it away itself.
  shm_unlink(name.c_str());
}

TEST(Platform, ReadOnlyMeansNoOwnerWritePermission) {
  ScratchFolder folder;
  const std::string path = folder.Write("r.txt", "x");
  EXPECT_FALSE(IsReadOnly(path));
  // Root may write to a file of mode 0444 all the same, and the test makes no exception for root:
  // the answer has to come from the permission bits.
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  EXPECT_TRUE(IsReadOnly(path));
  EXPECT_TRUE(MakeWritable(path));
  EXPECT_FALSE(IsReadOnly(path));
}

TEST(Platform, PathsFromWindowsDataResolveWithoutRegardToCase) {
  ScratchFolder folder;
  folder.Write("Games/Pong/Main.qxa", "");
  EXPECT_EQ(ResolvePathCase(folder.path() + "games/PONG/main.QXA"), folder.path() + "Games/Pong/Main.qxa");
  // When a part has no match the path comes back as it was given; even "games" is not corrected,
  // though Games exists.
  EXPECT_EQ(ResolvePathCase(folder.path() + "games/none.qxa"), folder.path() + "games/none.qxa");
  // The call creates the file and does not merely propose a name, which is why the same arguments
  // give another name the second time.
  const std::string unique = CreateUniqueFile(folder.path(), "Halcyte", ".tmp");
  EXPECT_TRUE(FileExists(unique));
  EXPECT_NE(unique, CreateUniqueFile(folder.path(), "Halcyte", ".tmp"));
}

// The scratch folder without symbolic links, with the user's XDG folders inside it.
std::string UserFoldersIn(const ScratchFolder& folder) {
  // The temporary folder may itself be reached through a link. realpath resolves it but drops the
  // final '/', which is put back; if it fails, the path is used as it is.
  char real[PATH_MAX];
  const std::string root = realpath(folder.path().c_str(), real) ? std::string(real) + "/" : folder.path();
  setenv("XDG_CONFIG_HOME", (root + "config").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root + "cache").c_str(), 1);
  setenv("XDG_DATA_HOME", (root + "data").c_str(), 1);
  return root;
}

// The folders of a program laid out as a build tree and as an installed program.
TEST(Platform, ProgramFoldersFollowTheLayout) {
  ScratchFolder folder;
  const std::string root = UserFoldersIn(folder);
  // The variable outranks the folder layout, as the end of this test shows, so a value from
  // outside would spoil the checks.
  unsetenv("QXPRO_INSTALL_PATH");
  folder.Write("build/bin/ordwell", "");
  folder.Write("build/sdk/Help/main.htm", "");
  folder.Write("usr/bin/ordwell", "");
  folder.Write("usr/share/ordwell/sdk/Help/main.htm", "");
  folder.Write("usr/share/ordwell/Templates/Empty Program.qxa", "");
  folder.Write("usr/lib/ordwell/Plugins/EventLog.so", "");

  // In a build tree the program's own folder serves for shared files, settings and cache, and sdk/
  // is found beside bin/.
  const ProgramFolders build = FoldersOf(root + "build/bin/");
  EXPECT_EQ(build.shared, root + "build/bin/");
  EXPECT_EQ(build.data, root + "build/bin/");
  EXPECT_EQ(build.cache, root + "build/bin/");
  EXPECT_EQ(build.install, root + "build/sdk/");
  EXPECT_EQ(build.plugins, std::vector<std::string>{root + "build/bin/Plugins/"});

  // Installed: what it writes goes to the user's folders even where it could write beside itself.
  const ProgramFolders installed = FoldersOf(root + "usr/bin/");
  EXPECT_EQ(installed.shared, root + "usr/share/ordwell/");
  EXPECT_EQ(installed.data, root + "config/ordwell/");
  EXPECT_EQ(installed.cache, root + "cache/ordwell/");
  EXPECT_EQ(installed.install, root + "usr/share/ordwell/sdk/");
  // Libraries lie under lib/, the user's own plug-ins in the user's data folder, and come first.
  EXPECT_EQ(installed.plugins,
            (std::vector<std::string>{root + "data/ordwell/Plugins/", root + "usr/lib/ordwell/Plugins/"}));

  setenv("QXPRO_INSTALL_PATH", "/opt/qubrix", 1);
  EXPECT_EQ(FoldersOf(root + "usr/bin/").install, "/opt/qubrix/");
  unsetenv("QXPRO_INSTALL_PATH");
  // Without an sdk folder in either layout and without the variable there is no installation path.
  EXPECT_EQ(FoldersOf(root + "elsewhere/").install, "");
}

TEST(Platform, ProgramFolderThatCannotBeWrittenWritesIntoTheUsersFolders) {
  ScratchFolder folder;
  const std::string root = UserFoldersIn(folder);
  folder.Write("copy/bin/ordwell", "");
  ASSERT_EQ(chmod((root + "copy/bin").c_str(), 0555), 0);
  // Root passes this check despite mode 0555, and the case under test cannot then be produced.
  const bool writable = access((root + "copy/bin").c_str(), W_OK) == 0;
  const ProgramFolders copy = FoldersOf(root + "copy/bin/");
  // Writable again before anything can end the test, so that the scratch folder can be removed.
  chmod((root + "copy/bin").c_str(), 0755);
  if (writable) GTEST_SKIP() << "this user may write into any folder";
  // Only what is written moves to the user's folders; shared files are still read beside the
  // program.
  EXPECT_EQ(copy.shared, root + "copy/bin/");
  EXPECT_EQ(copy.data, root + "config/ordwell/");
  EXPECT_EQ(copy.cache, root + "cache/ordwell/");
}

}  // namespace
}  // namespace ordwell::platform
