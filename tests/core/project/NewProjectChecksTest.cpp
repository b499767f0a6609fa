/*
 * Exercises the two steps behind creating a project: listing the templates on offer and turning
 * the entered name and location into a folder. Each test works on real files in its own scratch
 * folder. Questions and errors go to a scripted prompter, so a refusal shows up both as an empty
 * result and as a recorded prompt.
 */
#include "core/project/NewProjectChecks.h"

#include <gtest/gtest.h>

#include "core/support/TestSupport.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::ScratchFolder;
using test::ScriptedPrompter;

TEST(NewProjectChecks, TemplatesAreTheSourceFilesOfTheFolderSortedWithoutCase) {
  ScratchFolder folder;
  folder.Write("Templates/game loop.qxa", "");
  folder.Write("Templates/Arcade.QXA", "");
  folder.Write("Templates/readme.txt", "");
  folder.Write("Templates/nested/Deep.qxa", "");
  // A directory with the source extension must not be listed, nor a source file one level down.
  platform::MakeDirectories(folder.path() + "Templates/folder.qxa");
  EXPECT_EQ(ProjectTemplateNames(folder.path() + "Templates/"),
            (std::vector<std::string>{"Arcade.QXA", "Empty Project", "game loop.qxa"}));
  // A missing folder is no error: the built-in entry is still offered.
  EXPECT_EQ(ProjectTemplateNames(folder.path() + "Missing/"), std::vector<std::string>{"Empty Project"});
}

TEST(NewProjectChecks, AcceptedEntriesGiveTheProjectFolder) {
  ScratchFolder folder;
  ScriptedPrompter prompter;
  // The location gains its trailing separator; the project's own folder is made inside it.
  EXPECT_EQ(PrepareNewProjectFolder("Pong", folder.path() + "Projects", false, prompter), std::nullopt);
  platform::MakeDirectories(folder.path() + "Projects");
  // The same call was refused above and succeeds now only because the location exists. It adds no
  // prompt, which is why a single one is counted at the end.
  EXPECT_EQ(PrepareNewProjectFolder("Pong", folder.path() + "Projects", false, prompter), folder.path() + "Projects/");
  EXPECT_EQ(PrepareNewProjectFolder("Pong", folder.path() + "Projects", true, prompter),
            folder.path() + "Projects/Pong/");
  EXPECT_TRUE(platform::IsDirectory(folder.path() + "Projects/Pong/"));
  ASSERT_EQ(prompter.prompts.size(), 1u);
  EXPECT_EQ(prompter.prompts[0].text, "The directory specified does not exist");
}

TEST(NewProjectChecks, RefusalsTellWhyAndStayOpen) {
  ScratchFolder folder;
  folder.Write("Projects/Pong/Pong.qxpro", "");
  struct Case {
    std::string name;
    std::string location;
    bool createDirectory;
    PromptAnswer answer;  // to a question, when one is asked
    // Left empty when the text of the last prompt is not compared; its icon is checked all the
    // same.
    std::string message;
  };
  const std::string projects = folder.path() + "Projects/";
  const Case cases[] = {
      {"Pong", projects, true, PromptAnswer::Yes,
       "The selected project name already exists. Please choose another project name or rename/move/delete the "
       "existing project first"},
      {"a/b", projects, true, PromptAnswer::Yes, "The project name cannot contain the character /"},
      // Creating the folder fails when the location itself is missing; going on finds no folder.
      {"Pong", folder.path() + "Missing/", true, PromptAnswer::Yes, "The directory specified does not exist"},
      {"Pong", folder.path() + "Missing/", true, PromptAnswer::No, ""},
  };
  for (const Case& c : cases) {
    ScriptedPrompter prompter;
    // The answer must be queued before the call. The first two cases go straight to an error, so
    // theirs is not needed.
    prompter.Queue(c.answer);
    EXPECT_EQ(PrepareNewProjectFolder(c.name, c.location, c.createDirectory, prompter), std::nullopt) << c.name;
    ASSERT_FALSE(prompter.prompts.empty());
    EXPECT_EQ(prompter.prompts.back().icon, PromptIcon::Error);
    if (!c.message.empty()) {
      EXPECT_EQ(prompter.prompts.back().text, c.message);
    }
    // For a missing location the question has to come first, so it is looked for at index 0 while
    // the error is looked for at the back.
    if (c.location.find("Missing") != std::string::npos) {
      EXPECT_EQ(prompter.prompts[0].text.rfind("Could not create directory, do you wish to continue?", 0), 0u);
    }
  }
  EXPECT_FALSE(platform::IsDirectory(folder.path() + "Missing/"));
}

}  // namespace
}  // namespace ordwell
