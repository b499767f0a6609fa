/*
 * Pins down the path rules a project relies on: splitting a path, shortening it against the
 * project folder, telling absolute from relative, and changing separators. The first test runs one
 * table under both separators, while the second checks single cases in which Windows and Unix
 * forms meet.
 */
#include "core/project/ProjectPaths.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// The same rules hold for either separator: each case is run with '\' and with '/'.
std::string With(char sep, std::string text) {
  // The tables write '|' for the separator, so one row such as |proj|Main.qxa becomes
  // \proj\Main.qxa or /proj/Main.qxa.
  for (char& c : text)
    if (c == '|') c = sep;
  return text;
}

TEST(ProjectPaths, RulesHoldForBothSeparators) {
  struct Case {
    const char* path;
    const char* directory;
    const char* fileName;
    const char* relative;  // to the project folder |proj|
  } cases[] = {
      {"|proj|Main.qxa", "|proj|", "Main.qxa", "Main.qxa"},
      {"|proj|src|Input.qxa", "|proj|src|", "Input.qxa", "src|Input.qxa"},
      {"|other|Lib.qxa", "|other|", "Lib.qxa", "|other|Lib.qxa"},
      {"|Proj|Main.qxa", "|Proj|", "Main.qxa", "|Proj|Main.qxa"},  // case-sensitive
      {"|projX|a.qxa", "|projX|", "a.qxa", "|projX|a.qxa"},
      {"Main.qxa", "Main.qxa", "Main.qxa", "Main.qxa"},  // no separator: its own directory and name
      {"|proj|", "|proj|", "", ""},
  };
  for (char sep : {'\\', '/'}) {
    for (const auto& c : cases) {
      const std::string path = With(sep, c.path);
      EXPECT_EQ(DirectoryOf(path, sep), With(sep, c.directory)) << path;
      EXPECT_EQ(FileNameOf(path, sep), With(sep, c.fileName)) << path;
      // The folder is passed with its closing separator, so |projX|a.qxa does not count as lying
      // inside |proj| and comes back whole.
      EXPECT_EQ(RelativeToProject(path, With(sep, "|proj|"), sep), With(sep, c.relative)) << path;
    }
  }
}

TEST(ProjectPaths, AbsoluteFormAndSeparators) {
  EXPECT_TRUE(IsAbsolutePath("/home/a.qxa"));
  EXPECT_TRUE(IsAbsolutePath("C:\\Games\\a.qxa"));
  EXPECT_FALSE(IsAbsolutePath("d:a.qxa"));  // drive-relative: no place on this system
  // Without a slash after the colon the path is not absolute, so the base folder goes in front of
  // it.
  EXPECT_EQ(AbsoluteForm("C:out.exe", "/p/"), "/p/C:out.exe");
  EXPECT_TRUE(IsAbsolutePath("\\\\server\\share\\a.qxa"));
  EXPECT_FALSE(IsAbsolutePath("src\\a.qxa"));
  EXPECT_FALSE(IsAbsolutePath(""));
  EXPECT_EQ(AbsoluteForm("src/a.qxa", "/p/"), "/p/src/a.qxa");
  EXPECT_EQ(AbsoluteForm("C:/x/a.qxa", "/p/"), "C:/x/a.qxa");
  EXPECT_EQ(AbsoluteForm("/x/a.qxa", "/p/"), "/x/a.qxa");
  EXPECT_EQ(ToNativeSeparators("src\\lib\\a.qxa"), "src/lib/a.qxa");
  EXPECT_EQ(ToStoredSeparators("src/lib/a.qxa"), "src\\lib\\a.qxa");
  EXPECT_EQ(ToStoredSeparators("/home/a.qxa"), "/home/a.qxa");
  EXPECT_EQ(RelativePath("/games/pong/", "/games/pong/ball.png"), "./ball.png");
  EXPECT_EQ(RelativePath("/games/pong/", "/games/pong/media/ball.png"), "./media/ball.png");
  EXPECT_EQ(RelativePath("/games/pong/", "/games/shared/beep.wav"), "../shared/beep.wav");
  // Nothing is shared below the root, so the result climbs out of both pong and games before going
  // down into other.
  EXPECT_EQ(RelativePath("/games/pong/", "/other/x.png"), "../../other/x.png");
  // No relative path leads from a Unix root to a drive, and the empty string reports that.
  EXPECT_EQ(RelativePath("/games/pong/", "C:/x.png"), "");
  EXPECT_EQ(WithTrailingSlash("/p"), "/p/");
  EXPECT_EQ(WithTrailingSlash("/p/"), "/p/");
}

}  // namespace
}  // namespace ordwell
