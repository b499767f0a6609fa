// The update check and installation against a real FTP server on the loopback address.
#include <gtest/gtest.h>

#include <thread>

#include "core/support/FtpTestServer.h"
#include "core/support/TestSupport.h"
#include "core/update/UpdateCheck.h"
#include "core/update/UpdateInstall.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using test::FtpTestServer;
using test::ScratchFolder;
using test::TestSigningKey;

// Runs one check to its end and returns what was offered, in the order of the callbacks. The
// callback holds a reference to the local vector, so it must not be called after CheckForUpdates
// has returned. The cancel flag stays false throughout.
std::vector<UpdateEntry> Check(const std::string& url, const std::vector<std::string>& installed,
                               CheckOutcome& outcome) {
  std::vector<UpdateEntry> offered;
  std::atomic<bool> cancel{false};
  outcome = CheckForUpdates(
      url, installed, [&](UpdateEntry e) { offered.push_back(std::move(e)); }, cancel);
  return offered;
}

TEST(UpdateFtp, CheckOffersWhatIsNotInstalledWithDescriptionsFromTheServer) {
  FtpTestServer server;
  // The last field, the identifier, is what the installed list is held against, so HELP1 drops out
  // whatever its version says. The fourth line has five fields instead of seven and must vanish
  // without spoiling the others, which leaves ED1 and HELP2.
  server.Put("update.txt",
             "Editor|Program|1.2|5 KB|editor.txt|Editor\\a.ini|ED1\n"
             "Old one|Program|9.9|1 KB|changed fields|Help\\x.htm|HELP1\n"  // installed: skipped all the same
             "Help|Pages|2.0|3 KB|READ.TXT|Help\\y.htm|HELP2\n"
             "Broken|line|with|too few|fields\n");
  // The byte E9 is a whole character in code page 1252 but becomes two bytes in UTF-8, so the
  // comparison below fails if the text is passed on unconverted.
  server.Put("editor.txt", "Faster start-up.\nNew caf\xE9 icons.\n");
  CheckOutcome outcome{};
  const auto offered = Check(server.url(), {"HELP1"}, outcome);
  EXPECT_EQ(outcome, CheckOutcome::Available);
  ASSERT_EQ(offered.size(), 2u);
  EXPECT_EQ(offered[0].identifier, "ED1");
  EXPECT_EQ(offered[0].description, "Faster start-up.\nNew caf\u00e9 icons.\n");  // text transfer, code page 1252
  EXPECT_EQ(offered[1].identifier, "HELP2");
  EXPECT_EQ(offered[1].description, "READ.TXT");  // the "txt" test is case-sensitive
}

TEST(UpdateFtp, CheckTellsUpToDateAndConnectionErrors) {
  FtpTestServer server;
  server.Put("update.txt", "Editor|Program|1.2|5 KB|d|Editor\\a.ini|ED1\n");
  CheckOutcome outcome{};
  EXPECT_TRUE(Check(server.url(), {"ED1"}, outcome).empty());
  EXPECT_EQ(outcome, CheckOutcome::UpToDate);

  FtpTestServer empty;
  // A list that is there but empty counts as a connection error, not as up to date; UpToDate above
  // came from a list whose one entry was installed.
  empty.Put("update.txt", "");
  const std::string unreachable = "ftp://127.0.0.1:1/";
  for (const std::string& url : {empty.url(), unreachable, std::string(), std::string("file:///etc/")}) {
    Check(url, {}, outcome);
    EXPECT_EQ(outcome, CheckOutcome::ConnectionError) << url;
  }
}

// An installation into a scratch installation folder from the given server.
struct Installation {
  explicit Installation(const std::string& url) {
    setup.serverUrl = url;
    setup.installFolder = install.path();
    setup.tempFolder = temp.path();
    setup.publisherKey = ParseMinisignKey(signer.PublicKeyText());
    setup.workingFolder = work.path();
  }
  // Each run gets a fresh cancel flag that nobody sets, while bytes keeps adding up over all runs
  // of the same object.
  InstallResult Run(const std::string& files) {
    std::atomic<bool> cancel{false};
    return InstallUpdate(
        setup, files, [this](std::size_t n) { bytes += n; }, cancel);
  }
  // Separate folders let a test tell where a file ended up: installed, left behind by a download,
  // or written by a program that was run.
  ScratchFolder install, temp, work;
  TestSigningKey signer;
  UpdateInstallation setup;
  std::size_t bytes = 0;
};

TEST(UpdateFtp, InstallsTwoFilesIntoASubFolderKeepingTheOldOnesAsBak) {
  FtpTestServer server;
  const std::string big(50000, 'k');  // more than two chunks
  server.Put("Editor\\Keywords.ini", big);
  server.Put("Editor\\Notes.txt", "new notes\r\n");  // binary transfer: line breaks arrive as they are
  Installation installation(server.url());
  installation.install.Write("Editor/Keywords.ini", "old keywords");
  installation.install.Write("Editor/Notes.txt", "old notes");

  const InstallResult result = installation.Run("Editor\\Keywords.ini,Editor\\Notes.txt");
  ASSERT_EQ(result.outcome, InstallOutcome::Installed) << result.detail;
  EXPECT_EQ(installation.install.Read("Editor/Keywords.ini"), big);
  EXPECT_EQ(installation.install.Read("Editor/Notes.txt"), "new notes\r\n");
  EXPECT_EQ(installation.install.Read("Editor/Keywords.ini.bak"), "old keywords");
  EXPECT_EQ(installation.install.Read("Editor/Notes.txt.bak"), "old notes");
  // The second file adds nine bytes for "new notes" and two for CR LF, 50011 in all. The sum comes
  // out only if the callback reports the bytes newly received, not a running total.
  EXPECT_EQ(installation.bytes, big.size() + 11);
  EXPECT_TRUE(platform::EntryNamesIn(installation.temp.path()).empty());
}

TEST(UpdateFtp, PathsLeavingTheInstallationAreRefusedBeforeAnyDownload) {
  FtpTestServer server;
  server.Put("Editor\\a.ini", "a");
  Installation installation(server.url());
  // The first path in each list is good and present on the server, so a check made file by file
  // would already have fetched it. Zero bytes after all three runs shows that the whole list is
  // vetted first.
  for (const char* files : {"Editor\\a.ini,..\\..\\outside.txt", "Editor\\a.ini,/etc/x", "Editor\\a.ini,C:\\x.ini"}) {
    const InstallResult result = installation.Run(files);
    EXPECT_EQ(result.outcome, InstallOutcome::Failed) << files;
    EXPECT_TRUE(result.refused) << files;
    EXPECT_NE(result.detail.find("outside the installation folder"), std::string::npos) << result.detail;
  }
  EXPECT_EQ(installation.bytes, 0u);
  EXPECT_TRUE(platform::EntryNamesIn(installation.install.path()).empty());
}

TEST(UpdateFtp, ProgramsNeedThePublishersSignature) {
  FtpTestServer server;
  const TestSigningKey stranger;
  Installation installation(server.url());
  const std::string& program = test::kTestProgram;
  server.Put("Compiler\\unsigned", program);
  server.Put("Compiler\\foreign", program);
  server.Put("Compiler\\foreign.minisig", stranger.Sign(program, true));
  server.Put("Compiler\\tampered", program + "# changed\n");
  server.Put("Compiler\\tampered.minisig", installation.signer.Sign(program, true));
  server.Put("Compiler\\legacy", program);
  // The second argument of Sign picks the signature form: false gives the one called legacy here,
  // true the hashed one. Both must be accepted.
  server.Put("Compiler\\legacy.minisig", installation.signer.Sign(program, false));
  server.Put("Compiler\\hashed", program);
  server.Put("Compiler\\hashed.minisig", installation.signer.Sign(program, true));

  for (const char* name : {"unsigned", "foreign", "tampered"}) {
    // A file already in place makes damage visible: its text must survive, and the absence of a
    // .bak shows that the old file was not left moved aside when the signature check failed.
    installation.install.Write(std::string("Compiler/") + name, "installed");
    const InstallResult result = installation.Run(std::string("Compiler\\") + name);
    EXPECT_EQ(result.outcome, InstallOutcome::Failed) << name;
    EXPECT_FALSE(result.refused) << name;
    EXPECT_EQ(installation.install.Read(std::string("Compiler/") + name), "installed") << name;
    EXPECT_FALSE(platform::FileExists(installation.install.path() + "Compiler/" + name + ".bak")) << name;
  }
  EXPECT_TRUE(platform::EntryNamesIn(installation.temp.path()).empty());
  for (const char* name : {"legacy", "hashed"}) {
    const InstallResult result = installation.Run(std::string("Compiler\\") + name);
    EXPECT_EQ(result.outcome, InstallOutcome::Installed) << name << ": " << result.detail;
    EXPECT_EQ(installation.install.Read(std::string("Compiler/") + name), program);
  }

  // Without a publisher key no program is trusted; other files still install.
  installation.setup.publisherKey.reset();
  server.Put("readme.txt", "text");
  // The same file and signature were accepted in the loop above; only the key is gone.
  EXPECT_EQ(installation.Run("Compiler\\hashed").outcome, InstallOutcome::Failed);
  EXPECT_EQ(installation.Run("readme.txt").outcome, InstallOutcome::Installed);
}

TEST(UpdateFtp, AnUpdateProgramRunsOnceAndIsDeleted) {
  FtpTestServer server;
  Installation installation(server.url());
  // The signature test leaves the same content installed under another path, while here it is run
  // and removed, so the path decides what counts as an update program.
  server.Put("Setup_update.exe", test::kTestProgram);
  server.Put("Setup_update.exe.minisig", installation.signer.Sign(test::kTestProgram, true));
  const InstallResult result = installation.Run("Setup_update.exe");
  ASSERT_EQ(result.outcome, InstallOutcome::Installed) << result.detail;
  EXPECT_EQ(installation.work.Read("update-ran.txt"), "x -y\n");
  EXPECT_FALSE(platform::FileExists(installation.install.path() + "Setup_update.exe"));

  // One that fails makes the installation fail.
  const std::string failing = "#!/bin/sh\nexit 3\n";
  server.Put("Bad_update.exe", failing);
  // A valid signature rules out the signature check as the cause of the failure, which leaves exit
  // status 3.
  server.Put("Bad_update.exe.minisig", installation.signer.Sign(failing, true));
  EXPECT_EQ(installation.Run("Bad_update.exe").outcome, InstallOutcome::Failed);
}

TEST(UpdateFtp, AMissingFileFailsTheUpdateAfterTheFilesBeforeIt) {
  FtpTestServer server;
  server.Put("Help\\a.htm", "new a");
  Installation installation(server.url());
  installation.install.Write("Help/a.htm", "old a");
  // Files are installed one after another and nothing is rolled back: a.htm is already in place,
  // with its .bak, when missing.htm fails. Unlike a bad path, a missing file is not found out
  // beforehand.
  const InstallResult result = installation.Run("Help\\a.htm,Help\\missing.htm");
  EXPECT_EQ(result.outcome, InstallOutcome::Failed);
  EXPECT_NE(result.detail.find("missing.htm"), std::string::npos) << result.detail;
  EXPECT_EQ(installation.install.Read("Help/a.htm"), "new a");
  EXPECT_EQ(installation.install.Read("Help/a.htm.bak"), "old a");
  EXPECT_TRUE(platform::EntryNamesIn(installation.temp.path()).empty());
}

// A cancel from another thread, as the dialog's Cancel gives it, stops a slow download between chunks.
TEST(UpdateFtpThreads, CancelMidFileLeavesTheTargetUntouched) {
  FtpTestServer server(40000);  // bytes a second: the file below would take half a minute
  server.Put("Media\\big.bin", std::string(1200000, 'b'));
  Installation installation(server.url());
  installation.install.Write("Media/big.bin", "installed");
  std::atomic<bool> cancel{false};
  std::atomic<std::size_t> received{0};
  std::atomic<bool> finished{false};
  // A plain object used by both threads: the worker writes it and the test reads it only after
  // join, which orders the two. The flags and the counter are atomic because they are shared while
  // the worker runs.
  InstallResult result;
  // InstallUpdate is called directly because Installation::Run keeps its cancel flag local and
  // counts into a plain integer, which another thread could not watch.
  std::thread worker([&] {
    result = InstallUpdate(
        installation.setup, "Media\\big.bin", [&](std::size_t n) { received += n; }, cancel);
    // Ends the wait below when the installation stops before its first byte; without it the loop
    // would spin forever.
    finished = true;
  });
  while (received == 0 && !finished) std::this_thread::yield();
  cancel = true;
  worker.join();
  EXPECT_EQ(result.outcome, InstallOutcome::Cancelled);
  EXPECT_LT(received.load(), 1200000u);
  EXPECT_EQ(installation.install.Read("Media/big.bin"), "installed");
  EXPECT_FALSE(platform::FileExists(installation.install.path() + "Media/big.bin.bak"));
  EXPECT_TRUE(platform::EntryNamesIn(installation.temp.path()).empty());
}

}  // namespace
}  // namespace ordwell
