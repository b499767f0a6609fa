/*
 * Tests PluginHost with real plug-in libraries: which files it accepts, how it numbers their
 * commands, what their callbacks read and change, and on which thread that happens. The fixture
 * copies libraries into a scratch Plugins folder, scans it, and then looks at the project, the
 * recorded output rows and the recorded pane refreshes. Probe also exports the callback table it
 * was given, so tests can call the host as a plug-in would. In the thread tests, the test's own
 * thread acts as the user-interface thread and must serve the calls that other threads are waiting
 * on.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "core/app/EditorSettings.h"
#include "core/plugins/PluginHost.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectViews.h"
#include "core/support/TestSupport.h"
#include "platform/DynamicLibrary.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using Outcome = PluginLoadResult::Outcome;
using test::RecordedOutput;
using test::ScratchFolder;
using test::ScriptedPrompter;

// A library's file name on this system.
std::string Lib(std::string_view stem) { return std::string(stem) + std::string(platform::kLibrarySuffix); }

// Panes that note on which thread they were refreshed.
struct RecordingViews : ProjectViews {
  // The panes stay empty; only the refresh and the expanding of the root leave a trace, one for
  // each change of a flag.
  void AddToProjectTree(const std::string&) override {}
  void AddMediaFile(const std::string&) override {}
  void AddCursorFile(const std::string&) override {}
  void AddToDoItem(const std::string&, bool) override {}
  void SetCommentsText(const std::string&) override {}
  std::string CommentsText() const override { return {}; }
  // Keeps the thread as well as the fact, so a test can tell a call made on a worker from one
  // handed over to its own thread.
  void RefreshProperties() override { refreshThreads.push_back(std::this_thread::get_id()); }
  void ExpandProjectRoot() override { ++expanded; }
  std::vector<std::thread::id> refreshThreads;
  int expanded = 0;
};

// A host on a scratch project whose Plugins folder holds copies of the named libraries: each test
// loads its own copies, so no plug-in keeps state from another test.
class PluginHostTest : public ::testing::Test {
 protected:
  // Gives each field that the tests compare a known starting value; safeArrays is on so that
  // switching it off can be seen.
  PluginHostTest() : settings(DefaultSettings(folder.path() + "install/")) {
    project.directory = folder.path() + "game/";
    project.filePath = project.directory + "Game.qxpro";
    project.appTitle = "Asteroids";
    project.executable = "Game.exe";
    project.safeArrays = true;
  }

  // Made at the first call and not in the constructor, so a test can still set wakeUp or change
  // the project. Thread tests call it once before they start a worker, so two threads never race
  // to make it.
  PluginHost& Host() {
    if (!host)
      host = std::make_unique<PluginHost>(
          project,
          [this] {
            // Built when the function is called, from members of the fixture, which must outlive
            // the host.
            ProjectServices services{settings, folder.path() + "tmp/", prompter};
            services.output = &output;
            services.views = &views;
            return services;
          },
          wakeUp);
    return *host;
  }

  std::string PluginsFolder() const { return folder.path() + "Plugins/"; }

  // Copies one library into the Plugins folder and returns its path. The two examples come from a
  // build folder of their own, the others from that of the test plug-ins. copy_file does not
  // overwrite, so a file can be installed once per test.
  std::string Install(const std::string& file) {
    const bool example = file == Lib("EventLog") || file == Lib("ProjectTools");
    const std::string target = PluginsFolder() + file;
    platform::MakeDirectories(PluginsFolder());
    std::filesystem::copy_file(std::string(example ? ORDWELL_EXAMPLE_PLUGINS : ORDWELL_TEST_PLUGINS) + file, target);
    return target;
  }

  // Installs the files in the order given and scans the folder; the '#'-separated names in enabled
  // are the plug-ins to switch on.
  std::vector<PluginLoadResult> Scan(const std::vector<std::string>& files, const std::string& enabled) {
    for (const std::string& file : files) Install(file);
    return Host().ScanPlugins(PluginsFolder(), enabled);
  }

  // The callback table a loaded plug-in was handed (the Probe plug-in gives it out).
  const PluginCallbacks* ProbeTable() {
    // Loading the file again gives the instance the host has already loaded, so its export returns
    // the table handed over during the scan. Probe must therefore have been scanned first.
    platform::DynamicLibrary probe;
    EXPECT_TRUE(probe.Load(PluginsFolder() + Lib("Probe")));
    const auto get = reinterpret_cast<const PluginCallbacks* (*)()>(probe.Symbol("probeCallbacks"));
    return get ? get() : nullptr;
  }

  // Returns the texts of all rows since the start or the last clear, and checks on the way that
  // each one is a plain message.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const auto& row : output.rows) {
      EXPECT_EQ(row.kind, OutputKind::Message);
      texts.push_back(row.text);
    }
    return texts;
  }

  // The order of the members matters: the constructor makes settings from folder, and host stands
  // last so that it is destroyed first, while the project, output and views it uses still exist.
  ScratchFolder folder;
  EditorSettings settings;
  ScriptedPrompter prompter;
  RecordedOutput output;
  RecordingViews views;
  ProjectModel project;
  std::function<void()> wakeUp;  // set before the host is made
  std::unique_ptr<PluginHost> host;
};

// Covers each way a file can turn out. Readme has a library's suffix but not its content and is
// reported; Notes.txt has the wrong suffix and Folder is no file, so neither gives a result.
TEST_F(PluginHostTest, ScanLoadsPluginsInNameOrderAndSkipsWhatIsNotAPlugin) {
  folder.Write("Plugins/" + Lib("Readme"), "not a library");
  folder.Write("Plugins/Notes.txt", "");
  platform::MakeDirectories(PluginsFolder() + Lib("Folder"));
  // Installed out of order on purpose, so that the sorted result cannot come from the order of
  // creation.
  const auto results =
      Scan({Lib("ProjectTools"), Lib("NoOnAction"), Lib("EventLog"), Lib("NotAPlugin"), Lib("HugeCount")}, "");

  std::vector<std::pair<std::string, Outcome>> outcomes;
  for (const auto& result : results) outcomes.emplace_back(result.fileName, result.outcome);
  EXPECT_EQ(outcomes, (std::vector<std::pair<std::string, Outcome>>{{Lib("EventLog"), Outcome::Loaded},
                                                                    {Lib("HugeCount"), Outcome::Refused},
                                                                    {Lib("NoOnAction"), Outcome::MissingExport},
                                                                    {Lib("NotAPlugin"), Outcome::MissingExport},
                                                                    {Lib("ProjectTools"), Outcome::Loaded},
                                                                    {Lib("Readme"), Outcome::CannotLoad}}));
  // The places follow the sorted list above: 1 is HugeCount, 2 NoOnAction, 3 NotAPlugin and 5
  // Readme. A count of 4294967295, the highest of 32 bits, must be refused before anything is read
  // or reserved for it.
  EXPECT_EQ(results[1].detail, "it offers 4294967295 commands; the Plugins menu holds 101");
  EXPECT_EQ(results[2].detail, "onAction");
  EXPECT_EQ(results[3].detail, "getEngineVersion");
  // The loader words its reason differently on each system, so it only has to be there.
  EXPECT_FALSE(results[5].detail.empty());

  // Only real plug-ins stay; one without registerActions (EventLog) simply has no commands.
  PluginHost& h = Host();
  // From here on, plug-ins are counted without the rejected files: EventLog is 0 and ProjectTools
  // is 1, though it was fifth in the results.
  ASSERT_EQ(h.Count(), 2u);
  EXPECT_EQ(h.FileName(0), Lib("EventLog"));
  EXPECT_TRUE(h.Commands(0).empty());
  std::vector<std::pair<std::string, std::int32_t>> commands;
  for (const auto& command : h.Commands(1)) commands.emplace_back(command.name, command.actionCode);
  EXPECT_EQ(commands, (std::vector<std::pair<std::string, std::int32_t>>{
                          {"Project Summary", 1001}, {"Toggle Safe Arrays", 1002}, {"Exe From Title", 1003}}));
  EXPECT_EQ(h.Details(1).rfind("Project Tools 1.0\r\n", 0), 0u);
  EXPECT_TRUE(Messages().empty());  // nothing is reported for the files that are not plug-ins
}

// A folder that is not there is no error, even when the settings name a plug-in to enable.
TEST_F(PluginHostTest, AMissingFolderHasNoPlugins) {
  EXPECT_TRUE(Host().ScanPlugins(folder.path() + "missing/", Lib("EventLog")).empty());
  EXPECT_EQ(Host().Count(), 0u);
  EXPECT_TRUE(Host().PluginMenu().empty());
}

TEST_F(PluginHostTest, AUsersPluginStandsInForTheShippedOneOfTheSameName) {
  Install(Lib("EventLog"));
  Install(Lib("ProjectTools"));
  // The user's folder comes first; its EventLog is not a library, and the shipped one is not tried.
  const std::string own = folder.Write("own/" + Lib("EventLog"), "not a library");
  // Folders are searched in the order given, and the first file of a name takes it, whether it
  // loads or not.
  const std::vector<PluginLoadResult> results = Host().ScanPlugins(
      std::vector<std::string>{folder.path() + "own/", folder.path() + "missing/", PluginsFolder()}, "");
  // One result per name: the user's broken EventLog hides the working one, and only ProjectTools
  // is loaded.
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].fileName, Lib("EventLog"));
  EXPECT_NE(results[0].outcome, Outcome::Loaded);
  EXPECT_EQ(results[1].fileName, Lib("ProjectTools"));
  EXPECT_EQ(results[1].outcome, Outcome::Loaded);
  EXPECT_EQ(Host().Count(), 1u);
}

TEST_F(PluginHostTest, OnlyExactlyListedPluginsAreEnabledAndToldOfEvents) {
  // Letter case counts, empty pieces are skipped.
  Scan({Lib("EventLog"), Lib("Probe"), Lib("ProjectTools")},
       "#" + Lib("eventlog") + "##" + Lib("Probe") + "#" + Lib("ProjectTools") + "#");
  PluginHost& h = Host();
  // "eventlog" is not "EventLog", so it stays off even where the file system ignores letter case.
  EXPECT_FALSE(h.IsEnabled(0));
  EXPECT_TRUE(h.IsEnabled(1));
  EXPECT_TRUE(h.IsEnabled(2));
  h.NotifyPlugins(PluginEvent::ProjectRead);
  // ProjectTools is enabled too, but writes no message for this event.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Probe: 5"});

  // The manager's OK: the new list has no '#' after its last name, and is empty with none enabled.
  EXPECT_EQ(h.SetEnabled({true, false, true}), Lib("EventLog") + "#" + Lib("ProjectTools"));
  // Probe was switched off just now, so the latest row comes from EventLog.
  h.NotifyPlugins(PluginEvent::DocumentWritten);
  EXPECT_EQ(Messages().back(), "EventLog: event 11 (document written)");
  EXPECT_EQ(h.SetEnabled({false, false, false}), "");
  // Rows pile up over the test, so they are cleared before checking that nothing is added.
  output.rows.clear();
  h.NotifyPlugins(PluginEvent::ProjectWriting);
  EXPECT_TRUE(Messages().empty());
  // About reaches the chosen plug-in only, enabled or not.
  h.SendAbout(0);
  EXPECT_EQ(Messages(), std::vector<std::string>{"EventLog: event 12 (about)"});
}

// A number is 33061 plus the command's place among those of the enabled plug-ins. It belongs to
// that place and not to the command, so switching a plug-in off moves the later ones up.
TEST_F(PluginHostTest, MenuNumbersTheEnabledCommandsFrom33061AndRenumbersAfterChanges) {
  Scan({Lib("Probe"), Lib("ProjectTools")}, Lib("Probe") + "#" + Lib("ProjectTools"));
  PluginHost& h = Host();
  std::vector<std::pair<std::string, std::int32_t>> items;
  for (const auto& item : h.PluginMenu()) items.emplace_back(item.name, item.number);
  EXPECT_EQ(items, (std::vector<std::pair<std::string, std::int32_t>>{{"Probe 1", 33061},
                                                                      {"Probe 2", 33062},
                                                                      {"Project Summary", 33063},
                                                                      {"Toggle Safe Arrays", 33064},
                                                                      {"Exe From Title", 33065}}));
  // The second place is "Probe 2", whose action code 502 comes back in the message.
  h.RunPluginCommand(33062);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Probe: 502"});

  h.SetEnabled({false, true});
  const auto menu = h.PluginMenu();
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].name, "Project Summary");
  EXPECT_EQ(menu[0].number, 33061);
  // With Probe's two commands gone, 33062 means the second command of ProjectTools. The fixture
  // starts with safe arrays on, so one run turns them off.
  h.RunPluginCommand(33062);  // now Toggle Safe Arrays
  EXPECT_FALSE(project.safeArrays);
  EXPECT_EQ(Messages().back(), "ProjectTools: safe arrays off");
  // Three commands take 33061 to 33063. A number beyond them is ignored, and the two earlier
  // messages stay the only ones.
  h.RunPluginCommand(33065);  // no command has this number any more
  EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(PluginHostTest, AnUnterminatedNameAndANullDetailsTextAreReadSafely) {
  Scan({Lib("Unterminated")}, Lib("Unterminated"));
  ASSERT_EQ(Host().Count(), 1u);
  // The name arrives cut at 19 characters, since the plug-in's text has no terminator to stop at.
  EXPECT_EQ(Host().Commands(0).at(0).name, std::string(19, 'W'));
  EXPECT_EQ(Host().PluginMenu().at(0).name, std::string(19, 'W'));
  EXPECT_EQ(Host().Details(0), "");
}

TEST_F(PluginHostTest, ExampleCommandsReadAndChangeTheProject) {
  project.AddFile({project.directory + "Main.qxa", 0});
  project.AddFile({project.directory + "Ships.qxa", 0});
  project.appTitle = std::string(300, 'T');  // longer than the example's first buffer
  // Adding files may mark the project as changed, so the mark is cleared to show only what the
  // plug-in does.
  project.ClearModified();
  Scan({Lib("ProjectTools")}, Lib("ProjectTools"));
  PluginHost& h = Host();
  // The menu is asked for before its numbers are used, as in the other test that runs commands.
  h.PluginMenu();
  h.RunPluginCommand(33061);
  // Takes the long title and adds ".exe", giving 304 characters. The summary ran before it and so
  // still names "Game.exe".
  h.RunPluginCommand(33063);
  EXPECT_EQ(project.executable, std::string(300, 'T') + ".exe");
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"ProjectTools: 2 source files in " + project.filePath + "; title \"" +
                                          std::string(300, 'T') + "\"; executable \"Game.exe\"; safe arrays on",
                                      "ProjectTools: executable is now " + std::string(300, 'T') + ".exe"}));
  EXPECT_FALSE(project.modified());  // plug-ins write values as they are, without marking changes
}

// Calls the entries of the table directly with known, unknown and read-only selectors. The setters
// take the value first and the selector second.
TEST_F(PluginHostTest, CallbacksFollowTheirSelectors) {
  Scan({Lib("Probe")}, "");
  const PluginCallbacks* table = ProbeTable();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->reserved, nullptr);

  EXPECT_EQ(table->getProjectValue(ORDWELL_VALUE_FILE_COUNT), 0);
  for (int i = 0; i < 4; ++i) project.AddFile({project.directory + "F" + std::to_string(i) + ".qxa", 0});
  project.ClearModified();
  EXPECT_EQ(table->getProjectValue(ORDWELL_VALUE_FILE_COUNT), 4);
  // An unknown selector reads as 0, the same as a count of nothing.
  EXPECT_EQ(table->getProjectValue(1), 0);
  // The file count can be read but not set, which gives -4; a selector that does not exist gives
  // -3. Neither call changes the list of files.
  EXPECT_EQ(table->setProjectValue(9, ORDWELL_VALUE_FILE_COUNT), -4);
  EXPECT_EQ(table->setProjectValue(9, 7), -3);
  EXPECT_EQ(project.files().size(), 4u);

  // Each flag selector reaches its own field; setting one refreshes the panes.
  bool ProjectModel::*const flags[] = {&ProjectModel::compressMedia,    &ProjectModel::encryptMedia,
                                       &ProjectModel::removeSafetyCode, &ProjectModel::safeArrays,
                                       &ProjectModel::localTempFolder,  &ProjectModel::externaliseDlls};
  // The place in the array is the selector. Starting from the present value and setting its
  // opposite makes each round a real change, whatever the default was.
  for (int selector = 0; selector < 6; ++selector) {
    const bool before = project.*flags[selector];
    table->setProjectFlag(!before, selector);
    EXPECT_EQ(project.*flags[selector], !before) << selector;
    EXPECT_EQ(table->getProjectFlag(selector), !before) << selector;
  }
  EXPECT_EQ(views.refreshThreads.size(), 6u);
  EXPECT_EQ(views.expanded, 6);
  // Selector 6 lies just past the last flag: nothing is stored, and the panes are not refreshed
  // again.
  table->setProjectFlag(1, 6);
  EXPECT_EQ(table->getProjectFlag(6), 0);
  EXPECT_EQ(views.refreshThreads.size(), 6u);

  // Fills the buffer with '#' beforehand, so any place the callback wrote to can be told from one
  // it left alone.
  const auto read = [&](std::int32_t selector, std::uint32_t size) {
    std::u16string buffer(size + 1, u'#');  // one more than the plug-in says, to see overruns
    table->getProjectText(buffer.data(), size, selector);
    return buffer;
  };
  // Widened character by character to compare with the UTF-16 text the callback writes.
  const std::u16string path = u"" + std::u16string(project.filePath.begin(), project.filePath.end());
  // The size counts the terminator: a path of 10 characters needs 11. With exactly that size it
  // fits, and the extra '#' stays.
  EXPECT_EQ(read(ORDWELL_TEXT_PROJECT_FILE, path.size() + 1), path + u'\0' + u'#');
  // One short, and nothing is written at all; the text is not cut to fit.
  EXPECT_EQ(read(ORDWELL_TEXT_PROJECT_FILE, path.size()), std::u16string(path.size() + 1, u'#'));
  // Messages can be sent but not read, so the buffer stays as it was, just as with the unknown
  // selector 9.
  EXPECT_EQ(read(ORDWELL_TEXT_OUTPUT_MESSAGE, 64), std::u16string(65, u'#'));
  EXPECT_EQ(read(9, 64), std::u16string(65, u'#'));
  table->getProjectText(nullptr, 64, ORDWELL_TEXT_APP_TITLE);  // no buffer: nothing happens

  // Reads a text into ample room and narrows it up to its terminator, which suits the ASCII values
  // compared here.
  const auto text = [&](std::int32_t selector) {
    std::u16string buffer(512, u'#');
    table->getProjectText(buffer.data(), 512, selector);
    std::string narrow;
    for (std::size_t i = 0; buffer[i] != u'\0' && i < buffer.size(); ++i) narrow += static_cast<char>(buffer[i]);
    return narrow;
  };
  // Nothing has set these two paths yet, and they read as names in the temporary folder the
  // services were given.
  EXPECT_EQ(text(ORDWELL_TEXT_WRITE_PATH), folder.path() + "tmp/Temp.qxpro");
  EXPECT_EQ(text(ORDWELL_TEXT_FINAL_SOURCE), folder.path() + "tmp/_Temp.qxsource");
  // The fourth file is F3.qxa, as counting begins with F0. Once it is removed only three are left,
  // and the text is empty.
  EXPECT_EQ(text(ORDWELL_TEXT_FOURTH_FILE), project.directory + "F3.qxa");
  project.RemoveFile(project.directory + "F3.qxa");
  project.ClearModified();
  EXPECT_EQ(text(ORDWELL_TEXT_FOURTH_FILE), "");

  // Texts are stored as given; a null text is the empty text; the folder keeps its final '/'.
  table->setProjectText(u"Ünïcode ☄", ORDWELL_TEXT_APP_TITLE);
  // UTF-16 comes in and UTF-8 is stored, so characters outside ASCII must survive the conversion.
  EXPECT_EQ(project.appTitle, "Ünïcode ☄");
  table->setProjectText(nullptr, ORDWELL_TEXT_ICON);
  EXPECT_EQ(project.icon, "");
  table->setProjectText(u"fullscreen", ORDWELL_TEXT_GRAPHICS_MODE);
  table->setProjectText(u"Out.exe", ORDWELL_TEXT_EXECUTABLE);
  // This selector is not symmetric: reading gives the project's file, while writing sets its
  // folder.
  table->setProjectText(u"/elsewhere", ORDWELL_TEXT_PROJECT_FILE);
  table->setProjectText(u"/tmp/x.qxpro", ORDWELL_TEXT_WRITE_PATH);
  table->setProjectText(u"/tmp/x.qxsource", ORDWELL_TEXT_FINAL_SOURCE);
  // The list of files cannot be changed this way; the count of 3 below confirms it.
  table->setProjectText(u"ignored", ORDWELL_TEXT_FOURTH_FILE);
  EXPECT_EQ(text(ORDWELL_TEXT_GRAPHICS_MODE), "fullscreen");
  EXPECT_EQ(project.executable, "Out.exe");
  EXPECT_EQ(project.directory, "/elsewhere/");
  EXPECT_EQ(project.writePath, "/tmp/x.qxpro");
  EXPECT_EQ(project.finalSource, "/tmp/x.qxsource");
  EXPECT_EQ(project.files().size(), 3u);

  // Selector 4 becomes a message row and changes nothing else.
  const ProjectModel before = project;
  table->setProjectText(u"Hello from a plug-in", ORDWELL_TEXT_OUTPUT_MESSAGE);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Hello from a plug-in"});
  EXPECT_EQ(project.appTitle, before.appTitle);
  EXPECT_EQ(project.directory, before.directory);
  // The mark was cleared after the last file was removed, so none of the texts set since then has
  // counted as a change.
  EXPECT_FALSE(project.modified());
}

// ---- Threads: everything a plug-in does happens on the user-interface thread ------------------

class PluginHostThreads : public PluginHostTest {};

TEST_F(PluginHostThreads, AWorkersEventIsDeliveredOnTheUiThreadWhileTheWorkerWaits) {
  Scan({Lib("Probe")}, Lib("Probe"));
  PluginHost& h = Host();
  std::atomic<bool> returned{false};
  // A plain variable is enough: the worker writes it before setting the atomic flag, and it is
  // read here after the join.
  std::size_t rowsWhenReturned = 0;
  std::thread worker([&] {
    // Called off the user-interface thread, this hands the event over and blocks until the loop
    // below has served it.
    h.NotifyPlugins(PluginEvent::CompilerStarting);
    rowsWhenReturned = output.rows.size();
    returned = true;
  });
  while (!returned) h.WaitForPendingCalls(std::chrono::milliseconds(50));
  worker.join();
  EXPECT_EQ(rowsWhenReturned, 1u);  // the worker went on only after the plug-in was told
  EXPECT_EQ(Messages(), std::vector<std::string>{"Probe: 0"});
  EXPECT_TRUE(project.localTempFolder);
  // Exactly one refresh, and on this thread rather than on the worker's, although the worker
  // caused it.
  EXPECT_EQ(views.refreshThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
}

// A waiting thread that is woken from elsewhere (the command-line build, when the build ends) stops
// waiting whether it was woken before or during its wait; the wait here would otherwise be endless.
TEST_F(PluginHostThreads, AWakeUpEndsTheWaitForCalls) {
  PluginHost& h = Host();
  h.WakeWaitingThread();
  h.WaitForPendingCalls(std::chrono::hours(24));
  // Runs beside the second wait, so this wake-up may come just before the wait or in the middle of
  // it, and either must end it.
  std::thread waker([&] { h.WakeWaitingThread(); });
  h.WaitForPendingCalls(std::chrono::hours(24));
  waker.join();
}

TEST_F(PluginHostThreads, ACallbackFromAPluginsOwnThreadRunsOnTheUiThread) {
  // Nothing is enabled: a loaded plug-in may use its callbacks even when it is told of no events.
  Scan({Lib("Probe")}, "");
  const PluginCallbacks* table = ProbeTable();
  ASSERT_TRUE(table);
  std::atomic<bool> returned{false};
  std::thread pluginThread([&] {
    // Both calls wait for the test's thread. The loop below polls without sleeping until the flag
    // after them is set.
    table->setProjectFlag(1, ORDWELL_FLAG_ENCRYPT_MEDIA);
    table->setProjectText(u"from a thread", ORDWELL_TEXT_OUTPUT_MESSAGE);
    returned = true;
  });
  while (!returned) Host().RunPendingCalls();
  pluginThread.join();
  EXPECT_TRUE(project.encryptMedia);
  EXPECT_EQ(views.refreshThreads, std::vector<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(Messages(), std::vector<std::string>{"from a thread"});
}

TEST_F(PluginHostThreads, UnloadingReleasesAWaitingWorkerAndTellsNobody) {
  std::atomic<bool> asked{false};
  // Set before Scan makes the host, which takes the function over at that moment. It tells this
  // thread that a call is waiting without running it.
  wakeUp = [&] { asked = true; };
  Scan({Lib("Probe")}, Lib("Probe"));
  // Taken while the plug-in is loaded, because its export cannot be asked for the table
  // afterwards.
  const auto setFlag = ProbeTable()->setProjectFlag;
  std::thread worker([&] { Host().NotifyPlugins(PluginEvent::CompilerEnded); });
  while (!asked) std::this_thread::yield();
  // The worker waits for this thread, which unloads instead of running its call.
  Host().UnloadPlugins();
  // Returns only if unloading has released the worker, so a worker left waiting would hang the
  // test here.
  worker.join();
  EXPECT_TRUE(Messages().empty());
  // A late call from a plug-in's thread changes nothing either.
  std::thread late([&] { setFlag(1, ORDWELL_FLAG_COMPRESS_MEDIA); });
  // Nobody serves pending calls any more, so the late call has to return by itself for this join
  // to end.
  late.join();
  EXPECT_FALSE(project.compressMedia);
  // On this thread the event would be delivered directly, but no plug-in is left to receive it.
  Host().NotifyPlugins(PluginEvent::ProjectRead);
  EXPECT_TRUE(Messages().empty());
}

}  // namespace
}  // namespace ordwell
