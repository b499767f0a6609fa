/*
 * Checks how a build learns its outcome from what the compiler leaves behind: a message in shared
 * memory, an error report on disk, and the executable. OnCompilerMessage turns the message into a
 * line to open, while ReadBuildResult weighs message, report and executable, so the executable
 * decides only when there is neither a message nor a usable report. A recording frame collects the
 * rows, opened lines and advice that the user would get.
 */
#include <gtest/gtest.h>

#include <functional>

#include "core/build/BuildResult.h"
#include "core/build/BuildRun.h"
#include "core/build/CompilerContract.h"
#include "core/build/RecordingFrame.h"
#include "core/support/SystemSupport.h"
#include "core/support/TestSupport.h"
#include "platform/Files.h"
#include "platform/SharedMemory.h"

namespace ordwell {
namespace {

using test::RecordingFrame;
using test::ScratchFolder;

TEST(CompilerMessage, TheLineIsTheNumberAfterTheLastBlankOnceTheLastCharacterIsDropped) {
  const struct {
    const char* message;
    std::optional<std::int32_t> line;
  } cases[] = {
      {"NEXT without FOR at line 12.", 12},
      {"Parse error 12x", 12},
      {"bad 0!", 0},
      {"No blank here.", std::nullopt},
      {"Error in Foo.", std::nullopt},  // no digits: nothing to open, rather than line 0
      {"trailing 7", std::nullopt},     // the 7 is the dropped character
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    const auto line = CompilerMessageLine(c.message);
    ASSERT_EQ(line.has_value(), c.line.has_value());
    if (line) EXPECT_EQ(line->value, *c.line);
  }
}

// A compiler's shared memory block, written the way the compiler writes it.
struct CompilerMemory : test::SharedMemoryWriter {
  explicit CompilerMemory(const std::string& bytes) : SharedMemoryWriter(CompilerMemoryName(), bytes) {}
};

class CompilerMessageTest : public ::testing::Test {
 protected:
  // The process id makes the value differ between test processes that run at the same time. It has
  // to be in place before a test asks for the memory's name.
  test::ScopedEnvironment instance{kInstanceVariable, "message-test-" + std::to_string(test::ProcessId())};

  BuildReport Notify(BuildKind kind) {
    BuildJob job;
    job.kind = kind;
    job.editedLines = {5, 13};
    BuildReport report;
    OnCompilerMessage(CompilerMemoryName(), job, frame, report);
    return report;
  }
  RecordingFrame frame;
};

TEST_F(CompilerMessageTest, NamesTheLineAndWarnsWhenTheEditorChangedIt) {
  // The explicit length keeps the bytes behind the first null: 28 characters of message, the null,
  // 7 of garbage and the literal's own final null make 37. Reading must stop at the first null.
  CompilerMemory memory(std::string("NEXT without FOR at line 12.\0garbage", 37));
  const BuildReport report = Notify(BuildKind::Project);
  EXPECT_EQ(report.compilerMessage, "NEXT without FOR at line 12.");
  EXPECT_EQ(report.messageLine, 13);
  EXPECT_EQ(frame.OpenedLines(), std::vector<int>{13});
  EXPECT_EQ(frame.Rows(OutputKind::Warning),
            std::vector<std::string>{
                "The Qubrix compiler has reported an error on a line modified by the Editor at line 12."});
}

TEST_F(CompilerMessageTest, AHelpExampleOpensNoProjectLine) {
  CompilerMemory memory("Syntax error at line 3.");
  // The line is worked out as usual, 3 becoming 4, but it belongs to the example, so the editor
  // must not jump to it in the project.
  EXPECT_EQ(Notify(BuildKind::HelpExample).messageLine, 4);
  EXPECT_TRUE(frame.OpenedLines().empty());
}

TEST_F(CompilerMessageTest, GarbageIsReadAsTextOfAtMostTheBlockSize) {
  CompilerMemory memory(std::string(1000, '\x81') + "at line 9.");
  const BuildReport report = Notify(BuildKind::Project);
  EXPECT_EQ(report.compilerMessage.size(), kCompilerMessageSize * 2);  // U+0081 takes two bytes in UTF-8
  EXPECT_FALSE(report.messageLine);
  EXPECT_TRUE(frame.OpenedLines().empty());
}

TEST_F(CompilerMessageTest, WithoutSharedMemoryTheNotificationIsIgnored) {
  platform::RemoveOwnSharedMemory(CompilerMemoryName());
  const BuildReport report = Notify(BuildKind::Project);
  EXPECT_TRUE(report.compilerMessage.empty());
  EXPECT_TRUE(frame.OpenedLines().empty());
}

class BuildResultTest : public ::testing::Test {
 protected:
  // The .keep files serve to create their folders. No executable is made here, so a test that
  // needs one writes it.
  BuildResultTest() {
    job.installFolder = folder.path() + "install/";
    job.tempFolder = folder.path() + "tmp/";
    job.outputFile = folder.path() + "game/Game.exe";
    folder.Write("install/TEMP/.keep", "");
    folder.Write("tmp/.keep", "");
  }
  std::string Report(const std::string& text) { return folder.Write("install/TEMP/ErrorReport.txt", text); }
  bool Read(const std::string& message = {}) { return ReadBuildResult(job, message, frame); }

  ScratchFolder folder;
  BuildJob job;
  RecordingFrame frame;
};

TEST_F(BuildResultTest, AReportFailsTheBuildAndShowsItsThirdLine) {
  folder.Write("game/Game.exe", "x");  // a report means failure even beside an executable
  const std::string path = Report("QXPCompiler\r\n\r\nNEXT without FOR at line 3.\r\nmore\r\n");
  EXPECT_FALSE(Read());
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"NEXT without FOR at line 3."});
  // The report is deleted once it has been read; left in place, it would fail the next build too.
  EXPECT_FALSE(platform::FileExists(path));
}

TEST_F(BuildResultTest, ComprehensiveReportingShowsEveryLineAndTheThirdEvenWhenEmpty) {
  job.comprehensiveReporting = true;
  Report("one\ntwo\n\nfour\n");
  EXPECT_FALSE(Read());
  EXPECT_EQ(frame.Rows(OutputKind::Error), (std::vector<std::string>{"one", "two", "", "four"}));
}

// With fewer than three lines there is no third one to show, yet the mere presence of the report
// means failure.
TEST_F(BuildResultTest, AShortReportShowsNothingButStillFails) {
  Report("one\ntwo\n");
  EXPECT_FALSE(Read());
  EXPECT_TRUE(frame.Rows(OutputKind::Error).empty());
}

TEST_F(BuildResultTest, EachPackagingLineGivesTheAntiVirusAdvice) {
  Report("CFileBuilder::AddPckToExe failed\nx\nCFileBuilder::AddPckToExe again\n");
  EXPECT_FALSE(Read());
  EXPECT_EQ(frame.Advice(), 2);
}

// Both folders hold a report, and the row shows that just the temporary folder's one was used.
TEST_F(BuildResultTest, TheReportInTheTemporaryFolderComesFirst) {
  Report("install\n\ninstall third\n");
  folder.Write("tmp/Qubrix Professional TEMP/ErrorReport.txt", "temp\n\ntemp third\n");
  EXPECT_FALSE(Read());
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"temp third"});
}

TEST_F(BuildResultTest, AMessageFailsTheBuildAndStopsUnlessReportingIsComprehensive) {
  folder.Write("game/Game.exe", "x");
  Report("a\nb\nthird\n");
  EXPECT_FALSE(Read("Message without blank"));
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"Message without blank"});
  // Not shown, but not left behind either: the next build (maybe another user's) would fail on it.
  EXPECT_FALSE(platform::FileExists(job.installFolder + "TEMP/ErrorReport.txt"));

  job.comprehensiveReporting = true;
  // The first call already removed the report and the executable exists, so the message alone
  // fails this build, and no row claims success.
  EXPECT_FALSE(Read("Message without blank"));
  EXPECT_TRUE(frame.Rows(OutputKind::Message).empty());
}

TEST_F(BuildResultTest, OnlyARegularReportOfTheUserIsReadAndNoneIsLeft) {
  folder.Write("game/Game.exe", "x");
  const std::string secret = folder.Write("home/secret.txt", "one\ntwo\nthree\n");
  const std::string report = job.installFolder + "TEMP/ErrorReport.txt";
  const std::function<bool()> plant[] = {
      [&] { return test::PlantLink(secret, report); },
      [&] { return test::PlantPipe(report); },  // reading it would wait for ever
  };
  for (const auto& planted : plant) {
    if (!planted()) continue;  // the system has no such thing
    // A new frame for each round, so that the single warning counted below belongs to this round.
    RecordingFrame result;
    EXPECT_TRUE(ReadBuildResult(job, {}, result));  // no report of the compiler: the executable decides
    ASSERT_EQ(result.Rows(OutputKind::Warning).size(), 1u);
    EXPECT_EQ(result.Rows(OutputKind::Warning)[0].rfind("The error report was not read: " + report, 0), 0u);
    EXPECT_TRUE(result.Rows(OutputKind::Error).empty());
    EXPECT_FALSE(test::EntryExists(report));
  }
  // The link itself was removed, not the file it points to.
  EXPECT_EQ(folder.Read("home/secret.txt"), "one\ntwo\nthree\n");

  Report("their\nold\nerror\n");
  // This part comes last because a skip ends the test, and the checks above need no special
  // rights.
  if (!test::GiveToAnotherUser(report)) GTEST_SKIP() << "planting another user's report needs rights these tests lack";
  RecordingFrame result;
  EXPECT_TRUE(ReadBuildResult(job, {}, result));
  EXPECT_EQ(result.Rows(OutputKind::Warning),
            std::vector<std::string>{"The error report was not read: " + report + " belongs to another user"});
}

TEST_F(BuildResultTest, AReportBeyondOneMegabyteIsCut) {
  // The third line lies well within the first megabyte, so cutting off the two megabytes of line
  // breaks loses no error; the warning comes in addition.
  Report("a\nb\nthird\n" + std::string(2 * 1024 * 1024, '\n'));
  EXPECT_FALSE(Read());
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"third"});
  EXPECT_EQ(frame.Rows(OutputKind::Warning),
            std::vector<std::string>{"The error report is cut short: only the first 1 MB of " + job.installFolder +
                                     "TEMP/ErrorReport.txt were read"});
}

TEST_F(BuildResultTest, WithoutMessageOrReportTheExecutableDecides) {
  EXPECT_FALSE(Read());
  EXPECT_EQ(frame.Rows(OutputKind::Error), std::vector<std::string>{"Compilation Failed (No exe created)"});
  // The same job is read again with the executable as the one difference, which turns failure into
  // success.
  folder.Write("game/Game.exe", "x");
  EXPECT_TRUE(Read());
  EXPECT_EQ(frame.Rows(OutputKind::Message), std::vector<std::string>{"Compilation Successful"});
}

}  // namespace
}  // namespace ordwell
