/*
 * Checks the decisions made at program start as plain functions of their inputs: which file the
 * command line names, whether to load the last project, and whether the welcome page appears. The
 * list of recent projects is tested through a sequence of changes instead, since its order depends
 * on what came before.
 */
#include "core/app/Startup.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

using Kind = CommandLineFile::Kind;

// An option before the file is passed over, and the ending is compared without regard to case.
TEST(Startup, CommandLineNamesAProjectASourceOrNothing) {
  struct Case {
    std::vector<std::string> args;
    Kind kind;
    const char* path;
  } cases[] = {
      {{}, Kind::None, ""},
      {{"game.QxPro"}, Kind::Project, "game.QxPro"},
      {{"/home/a/gameqxpro"}, Kind::Project, "/home/a/gameqxpro"},  // no dot needed
      {{"-style", "/home/a/Main.qxa"}, Kind::Source, "/home/a/Main.qxa"},
      {{"notes.txt"}, Kind::Other, "notes.txt"},
      {{""}, Kind::None, ""},
      {{"--reverse"}, Kind::None, ""},
  };
  for (const auto& c : cases) {
    const CommandLineFile file = ClassifyCommandLine(c.args);
    // Calling back() on an empty list is undefined, so the case without arguments prints an empty
    // text.
    EXPECT_EQ(file.kind, c.kind) << (c.args.empty() ? "" : c.args.back());
    EXPECT_EQ(file.path, c.path);
  }
}

// Values outside 0 to 4 get an answer too: 7 acts like 4, and -1 like 1.
TEST(Startup, StartupTaskTable) {
  using A = StartupAction;
  struct Case {
    int task;
    const char* last;
    bool exists;
    A action;
  } cases[] = {
      {0, "/p/a.qxpro", true, A::EmptyProject},      {1, "/p/a.qxpro", true, A::NewProject},
      {2, "", false, A::OpenProjectDialog},          {3, "/p/a.qxpro", true, A::LoadLastProject},
      {3, "/p/deleted.qxpro", false, A::NewProject}, {4, "/p/a.qxpro", true, A::LoadLastProject},
      {7, "/p/a.qxpro", true, A::LoadLastProject},   {-1, "", true, A::NewProject},
  };
  for (const auto& c : cases) EXPECT_EQ(DecideStartupAction(c.task, c.last, c.exists), c.action) << c.task;
}

// A value that starts with "no" in either case hides the page, "nope" included; an empty value, or
// the key in another section, leaves it shown.
TEST(Startup, WelcomePageRule) {
  struct Case {
    const char* text;
    bool shown;
  } cases[] = {
      {"", true},
      {"[LAUNCH FILES]\r\nIntroOn=no\r\n", false},
      {"[LAUNCH FILES]\r\nIntroOn=No\r\n", false},
      {"[launch files]\nintroon = nope\n", false},
      {"[LAUNCH FILES]\r\nIntroOn=yes\r\n", true},
      {"[LAUNCH FILES]\r\nIntroOn=\r\n", true},
      {"[OTHER]\r\nIntroOn=no\r\n", true},
  };
  for (const auto& c : cases) EXPECT_EQ(WelcomePageWanted(c.text), c.shown) << c.text;
}

TEST(Startup, RecentFilesHoldSixProjectsOnly) {
  RecentFileList list;
  for (int i = 0; i < 8; ++i) list.Add("/p/game" + std::to_string(i) + ".qxpro");
  list.Add("/p/Main.qxa");
  list.Add("/p/game5.QXPRO");
  // The eight additions leave game7 down to game2; Main.qxa is not taken, and game5.QXPRO goes in
  // front of game7.
  ASSERT_EQ(list.entries().size(), 6u);
  EXPECT_EQ(list.entries()[0], "/p/game5.QXPRO");
  EXPECT_EQ(list.entries()[1], "/p/game7.qxpro");
  list.Add("/p/game7.qxpro");  // moves to the front, no duplicate
  EXPECT_EQ(list.entries()[0], "/p/game7.qxpro");
  EXPECT_EQ(list.entries().size(), 6u);
  list.Remove(0);
  EXPECT_EQ(list.entries().size(), 5u);
  list.Set({"/a.qxpro", "/b.qxa", ""});
  EXPECT_EQ(list.entries(), (std::vector<std::string>{"/a.qxpro"}));
}

}  // namespace
}  // namespace ordwell
