/*
 * Checks how saving a project under a new name is planned: the chosen path gets its project
 * extension, then the files to copy are listed from the model and the new folder. The functions
 * work on strings and in-memory models, and the copy plan is compared entry by entry in order. The
 * last test covers the header text of a new source file.
 */
#include "core/project/ProjectLifecycle.h"

#include <gtest/gtest.h>

#include "core/project/ProjectModel.h"

namespace ordwell {
namespace {

TEST(ProjectLifecycle, SaveAsNamesEndInQxpro) {
  EXPECT_EQ(ProjectPathForSaveAs("/g/game"), "/g/game.qxpro");
  EXPECT_EQ(ProjectPathForSaveAs("/g/game.old.txt"), "/g/game.old.qxpro");
  // The dot in my.games belongs to a folder, so nothing is cut and the extension is appended to
  // pong.
  EXPECT_EQ(ProjectPathForSaveAs("/g/my.games/pong"), "/g/my.games/pong.qxpro");
  EXPECT_EQ(ProjectPathForSaveAs("/g/Pong.QXPRO"), "/g/Pong.QXPRO");
}

TEST(ProjectLifecycle, SaveAsCopiesTheUntitledMainFileAndWhatLiesInTheOldFolder) {
  ProjectModel untitled;
  untitled.directory = "/tmp/ordwell-0/";
  untitled.AddFile({"/tmp/ordwell-0/Untitled1.qxa", -4});
  const auto copies = PlanSaveAsCopies(untitled, "/home/a/Pong/");
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(copies[0].from, "/tmp/ordwell-0/Untitled1.qxa");
  EXPECT_EQ(copies[0].to, "/home/a/Pong/Untitled1.qxa");
  // Folders that differ only in letter case count as the same place, so there is nothing to copy.
  EXPECT_TRUE(PlanSaveAsCopies(untitled, "/TMP/ORDWELL-0/").empty());

  // A saved project whose files all have absolute paths stays where it is.
  ProjectModel saved;
  saved.directory = "/home/a/Pong/";
  saved.AddFile({"/home/a/Pong/Main.qxa", 0});
  saved.AddFile({"/home/a/Pong/src/Ball.qxa", 0});
  saved.AddMedia("/home/a/Pong/gfx/ball.png");
  EXPECT_TRUE(PlanSaveAsCopies(saved, "/home/a/Pong2/").empty());

  // Once copying is needed, everything below the old folder goes along, keeping its place.
  saved.AddFile({"/tmp/ordwell-0/untitled1.QXA", 0});
  const auto all = PlanSaveAsCopies(saved, "/home/a/Pong2/");
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[1].to, "/home/a/Pong2/src/Ball.qxa");
  // This file lies outside /home/a/Pong/, so it has no subfolder to keep and lands directly in the
  // new folder.
  EXPECT_EQ(all[2].to, "/home/a/Pong2/untitled1.QXA");
  EXPECT_EQ(all[3].to, "/home/a/Pong2/gfx/ball.png");
  EXPECT_TRUE(all[3].media);
}

TEST(ProjectLifecycle, NewSourceFileStartsWithFourHeaderLines) {
  EXPECT_EQ(NewSourceFileText("Pong", "Monday, December 14, 2026"),
            "Rem Project: Pong\r\nRem Created: Monday, December 14, 2026\r\n\r\nRem ***** Main Source File *****\r\n");
  EXPECT_FALSE(UpdatesLastProject(4));
  EXPECT_TRUE(UpdatesLastProject(3));
}

}  // namespace
}  // namespace ordwell
