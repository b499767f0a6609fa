/*
 * Checks the file functions where Windows differs from POSIX: drive and server paths, reserved
 * device names, hard links, attributes, and long or non-ASCII names. The tests set up and inspect
 * files with direct Windows calls, passing their UTF-8 paths through win32::WidePath. What is
 * written is read back through ScratchFolder or ReadFile.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "core/support/TestSupport.h"
#include "platform/Files.h"
#include "platform/win32/Wide.h"

namespace ordwell::platform {
namespace {

using test::ScratchFolder;

// A path is full only if it means the same whatever the current drive and folder: "/Games" depends
// on the current drive, and "C:Games" on the current folder of drive C.
TEST(FilesWin32, FullPathsHaveADriveOrAServer) {
  const struct {
    const char* path;
    bool full;
  } cases[] = {
      {"C:/Games/x.qxa", true}, {"c:\\Games", true},      {"//server/share/x", true}, {"\\\\server\\share", true},
      {"/Games/x.qxa", false},  {"C:Games/x.qxa", false}, {"Games/x.qxa", false},     {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsFullPath(c.path), c.full) << c.path;
}

// Windows reserves these names in every folder, in either letter case and with an extension too,
// so "con.qxa" is the console and not a program text.
TEST(FilesWin32, DeviceNamesAreNoFilesInAnyFolder) {
  ScratchFolder folder;
  for (const std::string name : {"NUL", "con.qxa", "COM1", "aux.txt"}) {
    SCOPED_TRACE(name);
    const std::string path = folder.path() + name;
    EXPECT_EQ(KindOfFile(path), FileKind::Other);
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(path, "x", &error));
    EXPECT_EQ(error, path + " is a device, not a regular file");
  }
  EXPECT_EQ(KindOfFile(folder.path() + "console.qxa"), FileKind::Missing);  // only the exact names
}

// The hard link decides how the save is done. A file with a second name has to be changed in
// place, because replacing it would leave Second.qxa with the old content.
TEST(FilesWin32, AtomicWriteKeepsAttributesAndOtherNames) {
  ScratchFolder folder;
  const std::string path = folder.Write("Main.qxa", "old content that is longer");
  const std::string second = folder.path() + "Second.qxa";
  ASSERT_TRUE(::CreateHardLinkW(win32::WidePath(second).c_str(), win32::WidePath(path).c_str(), nullptr));
  ASSERT_TRUE(::SetFileAttributesW(win32::WidePath(path).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(folder.Read("Main.qxa"), "new");
  EXPECT_EQ(folder.Read("Second.qxa"), "new");
  // Equal content could also come from two files, so their identity is compared as well.
  EXPECT_TRUE(SameFile(path, second));
  EXPECT_NE(::GetFileAttributesW(win32::WidePath(path).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

  // Without a second name the file is replaced, and still keeps what it was.
  const std::string single = folder.Write("Lib.qxa", "old");
  // A replacement is a new file, so the hidden attribute must be carried over to it.
  ASSERT_TRUE(::SetFileAttributesW(win32::WidePath(single).c_str(), FILE_ATTRIBUTE_HIDDEN));
  ASSERT_TRUE(WriteFileAtomic(single, "new"));
  EXPECT_EQ(folder.Read("Lib.qxa"), "new");
  EXPECT_NE(::GetFileAttributesW(win32::WidePath(single).c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  // The three names are all there is: neither way of saving leaves a temporary file.
  std::vector<std::string> names = EntryNamesIn(folder.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"Lib.qxa", "Main.qxa", "Second.qxa"}));
}

TEST(FilesWin32, LongAndNonAsciiNamesWork) {
  ScratchFolder folder;
  // Grown past the classic limit of 260 characters, so the calls work only with the long form of a
  // path.
  std::string deep = folder.path();
  while (deep.size() < 300) deep += "Ein sehr langer Ordnername/";
  const std::string path = deep + "Spiel \xC3\x84\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC.qxa";  // Ä, €, 日本
  // The final '/' is cut off, since deep ends in one for joining names.
  ASSERT_TRUE(MakeDirectories(deep.substr(0, deep.size() - 1)));
  ASSERT_TRUE(WriteFileAtomic(path, "PRINT 1"));
  std::string text;
  EXPECT_TRUE(ReadFile(path, text, ReadRules{100}));
  EXPECT_EQ(text, "PRINT 1");
  EXPECT_EQ(EntryNamesIn(deep), std::vector<std::string>{path.substr(deep.size())});
  // Just the ASCII letters change case here; the other characters are passed as they are stored.
  EXPECT_EQ(ResolvePathCase(deep + "SPIEL \xC3\x84\xE2\x82\xAC \xE6\x97\xA5\xE6\x9C\xAC.QXA"), path);
  EXPECT_TRUE(ModificationTime(path).has_value());
  EXPECT_TRUE(RemoveFile(path));
  EXPECT_FALSE(FileExists(path));
}

TEST(FilesWin32, ReadOnlyIsTheAttribute) {
  ScratchFolder folder;
  const std::string path = folder.Write("r.qxa", "x");
  EXPECT_FALSE(IsReadOnly(path));
  EXPECT_TRUE(CanAccess(path, Access::ReadWrite));
  ASSERT_TRUE(::SetFileAttributesW(win32::WidePath(path).c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_TRUE(IsReadOnly(path));
  EXPECT_TRUE(MakeWritable(path));
  EXPECT_FALSE(IsReadOnly(path));
  EXPECT_FALSE(CanAccess(folder.path() + "none.qxa", Access::Read));
  // MakeWritable has cleared the attribute by now, so nothing stands against replacing the file.
  EXPECT_TRUE(CanReplace(path));
}

}  // namespace
}  // namespace ordwell::platform
