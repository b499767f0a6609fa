/*
 * Checks how the tree names its items, which one it marks as main, and how both follow the
 * project. Each test writes empty files into a scratch folder, changes the ProjectModel, makes the
 * matching call on the tree, then compares the item texts and the main index. The tree sees later
 * changes of the model it was built on, but its items change through its own calls, so a test has
 * to tell both.
 */
#include "core/project/ProjectTree.h"

#include <gtest/gtest.h>

#include "core/project/ProjectModel.h"
#include "core/support/TestSupport.h"

namespace ordwell {
namespace {

class ProjectTreeTest : public ::testing::Test {
 protected:
  // Members are built in the order of their declaration, so the project exists when the tree is
  // bound to it. The directory is set only afterwards and ends with '/', as the later assignment
  // to it does.
  ProjectTreeTest() : tree(project) { project.directory = folder.path() + "pong/"; }

  std::string In(const std::string& relative) { return folder.Write("pong/" + relative, ""); }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& item : tree.items()) texts.push_back(item.text + (item.missing ? " (missing)" : ""));
    return texts;
  }

  test::ScratchFolder folder;
  ProjectModel project;
  ProjectTree tree;
};

TEST_F(ProjectTreeTest, DisplayNamesMissingFilesAndNoSecondItem) {
  const std::string main = In("Main.qxa");
  const std::string sub = In("src/Input.qxa");
  // Five adds give three items: the last two entries name Main.qxa again, once by its full path
  // and once relative to the project folder.
  for (const std::string& path : {main, sub, std::string("/elsewhere/Lib.qxa"), main, std::string("Main.qxa")})
    tree.Add(path);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Main.qxa", "src/Input.qxa", "/elsewhere/Lib.qxa (missing)"}));
  EXPECT_EQ(tree.FullPath(1), sub);
  EXPECT_EQ(tree.FullPath(2), "/elsewhere/Lib.qxa");
  EXPECT_EQ(tree.mainIndex(), -1);  // not a project file
}

TEST_F(ProjectTreeTest, TheProjectsFirstFileIsTheMainItem) {
  const std::string a = In("A.qxa"), b = In("B.qxa"), c = In("C.qxa");
  for (const std::string& path : {a, b, c}) {
    project.AddFile({path, 0});
    tree.Add(path);
  }
  EXPECT_EQ(tree.mainIndex(), 0);

  // Removing the main file makes the next one the main item.
  project.RemoveFile(a);
  // The model drops the file first, so that the tree finds B.qxa as the project's first file when
  // it marks the main item anew.
  tree.Remove(a);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"B.qxa", "C.qxa"}));
  EXPECT_EQ(tree.mainIndex(), 0);

  // C.qxa is marked although B.qxa is the project's first file. Removing item 0 then has to shift
  // the mark from 1 to 0 along with its item.
  tree.MarkMain(1);
  tree.RemoveAt(0);  // an item before the main one
  EXPECT_EQ(tree.mainIndex(), 0);
  EXPECT_EQ(tree.items()[0].text, "C.qxa");

  project.ClearFiles();
  tree.ReMarkMain();
  EXPECT_EQ(tree.mainIndex(), -1);
}

TEST_F(ProjectTreeTest, MovingTheProjectFolderShortensFullPathsThatNowLieInIt) {
  const std::string moved = folder.Write("new/Main.qxa", "");
  const std::string below = folder.Write("new/lib/Lib.qxa", "");
  project.AddFile({moved, 0});
  // The project folder is still pong/ here, so only Old.qxa gets a short name; the two files below
  // new/ keep their full paths until Rebase.
  for (const std::string& path : {moved, below, std::string("/elsewhere/X.qxa"), In("Old.qxa")}) tree.Add(path);
  ASSERT_EQ(tree.items()[0].text, moved);
  project.directory = folder.path() + "new/";
  tree.Rebase();
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Main.qxa", "lib/Lib.qxa", "/elsewhere/X.qxa (missing)", "Old.qxa"}));
  EXPECT_EQ(tree.FullPath(3), folder.path() + "new/Old.qxa");  // relative names follow the folder
  EXPECT_EQ(tree.mainIndex(), 0);
}

TEST_F(ProjectTreeTest, ARenamedFileKeepsItsPlaceAndMark) {
  const std::string a = In("A.qxa"), b = In("B.qxa");
  project.AddFile({a, 0});
  project.AddFile({b, 0});
  tree.Add(a);
  tree.Add(b);
  const std::string renamed = In("Renamed.qxa");
  // The model gets the new path before the tree does, so project and tree agree on the first file
  // when the mark is checked.
  project.SetFilePath(0, renamed);
  tree.Rename(a, renamed);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Renamed.qxa", "B.qxa"}));
  EXPECT_EQ(tree.mainIndex(), 0);
  // Renamed onto a file the tree already shows: one item remains.
  tree.Rename(renamed, b);
  EXPECT_EQ(Texts(), std::vector<std::string>{"B.qxa"});
}

}  // namespace
}  // namespace ordwell
