// The analysis workers: when they start, what they tell, and that they never block the caller.
#include "core/analysis/SemanticParser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/CodeViewEvents.h"
#include "core/app/EditorSettings.h"
#include "core/app/FrameEvents.h"
#include "core/support/BusyLock.h"
#include "core/support/TestSupport.h"

namespace ordwell {
namespace {

// Records the notifications in the order they arrive, from whichever thread.
struct Notifications : FrameEvents, CodeViewEvents {
  void StartProgress(int) override {}
  void AdvanceProgress(int) override {}
  void AddOutputRow(const std::string&, OutputKind) override {}
  void ParserIndicator(bool running) override { Add(running ? "indicator on" : "indicator off"); }
  void OpenBuildLine(int) override {}
  void AntiVirusAdvice() override {}
  void RefreshCodeView(const std::string& file) override { Add("refresh " + file); }
  void ShowLineErrors(const std::string& text) override { Add("prompt " + text); }

  // Worker threads and the test's own thread both reach this list, so it is changed only under the
  // mutex.
  void Add(std::string text) {
    std::lock_guard lock(mutex);
    seen.push_back(std::move(text));
  }
  // Returns a copy made under the mutex, so a test can compare it while a worker may still be
  // adding.
  std::vector<std::string> Seen() {
    std::lock_guard lock(mutex);
    return seen;
  }
  std::mutex mutex;
  std::vector<std::string> seen;
};

// The parser is declared last and so destroyed first, while the store and the events it was built
// with still exist. One Notifications object serves as both of its listeners, which puts the two
// kinds of notification into one order.
class SemanticParserThreads : public ::testing::Test {
 protected:
  ActiveSourceView View(std::string text, std::string path = "/p/main.qxa") {
    ActiveSourceView view;
    view.path = std::move(path);
    view.length = text.size();
    view.text = [text] { return text; };
    return view;
  }
  // Waits for the lock however long a worker holds it and gives each variable as path, colon and
  // upper-case name, such as "/p/main.qxa:SPEED".
  std::vector<std::string> VariableNames() {
    const auto lock = store.LockWithoutLimit();
    std::vector<std::string> names;
    for (const auto& v : store.Items(lock).variables) names.push_back(v.file.path() + ":" + v.upperName);
    return names;
  }

  EditorSettings settings = DefaultSettings("/sdk/");
  CodeItemStore store;
  Notifications events;
  SemanticParser parser{store, events, events};
};

// Each refused call breaks a single condition: the setting, the active application, the view, its
// text. The refusals must not record the view's length, or the accepted call with the same 13
// characters would be refused as well.
TEST_F(SemanticParserThreads, ViewAnalysisRunsOnlyWhenItShould) {
  const ActiveSourceView view = View("Global speed\n");
  settings.AllowCodeView = false;
  EXPECT_FALSE(parser.AnalyseActiveView(settings, true, &view));
  settings.AllowCodeView = true;
  EXPECT_FALSE(parser.AnalyseActiveView(settings, false, &view));  // another application is active
  EXPECT_FALSE(parser.AnalyseActiveView(settings, true, nullptr));
  const ActiveSourceView empty = View("");
  EXPECT_FALSE(parser.AnalyseActiveView(settings, true, &empty));

  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
  parser.WaitForWorkers();
  EXPECT_EQ(events.Seen(), (std::vector<std::string>{"indicator on", "refresh /p/main.qxa", "indicator off"}));
  EXPECT_EQ(VariableNames(), (std::vector<std::string>{"/p/main.qxa:SPEED"}));

  // The same length again: nothing to do, until the view is activated anew.
  EXPECT_FALSE(parser.AnalyseActiveView(settings, true, &view));
  parser.ForgetViewLength();
  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
  parser.WaitForWorkers();
}

// "Global b" ends without a line break and must still be found, and the names come out in the
// order of the files and of their lines.
TEST_F(SemanticParserThreads, ProjectAnalysisScansEveryFileAndRemovesItemsOfUnreadableOnes) {
  test::ScratchFolder folder;
  const std::string main = folder.Write("Main.qxa", "Global a\r\nGlobal b");
  const std::string field = folder.Write("Field.qxa", "Global c\r\n");
  const std::string gone = folder.path() + "Gone.qxa";
  {
    const auto lock = store.LockWithoutLimit();
    // An item is planted for a file that does not exist, so the analysis has something to remove
    // when it fails to read it.
    store.Modify(lock).variables.push_back({store.FileFor(lock, gone), "old", "OLD", "Global old", 1, -1, "", ""});
  }
  parser.AnalyseProject({main, field, gone});
  parser.WaitForWorkers();
  EXPECT_EQ(VariableNames(), (std::vector<std::string>{main + ":A", main + ":B", field + ":C"}));
  // Only the first file is a view analysis that refreshes the code view.
  const auto seen = events.Seen();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "refresh " + main), 1);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "refresh " + field), 0);
  // The unreadable file switches the indicator on too: three files, three times.
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "indicator on"), 3);
}

TEST_F(SemanticParserThreads, NoViewAnalysisWhileTheProjectIsAnalysed) {
  const ActiveSourceView view = View("Global a\n");
  {
    // Every file's job waits for the lock in vain: the project analysis runs for a second.
    const test::BusyLock busy(store);
    parser.AnalyseProject(std::vector<std::string>(100, "/nowhere/file.qxa"));
    EXPECT_FALSE(parser.AnalyseActiveView(settings, true, &view));
  }
  parser.WaitForWorkers();
  // Once the workers are done the same view is accepted, so the refusal above did not record its
  // length.
  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
  parser.WaitForWorkers();
}

// A correct line gives just the pair of indicator changes; a faulty one puts its prompt between
// them. Waiting after each check keeps the two pairs from mixing.
TEST_F(SemanticParserThreads, LineCheckPromptsOnlyForErrors) {
  parser.CheckCompletedLine("   print 1   ");
  parser.WaitForWorkers();
  parser.CheckCompletedLine("\tDim (5)  ");
  parser.WaitForWorkers();
  EXPECT_EQ(events.Seen(),
            (std::vector<std::string>{"indicator on", "indicator off", "indicator on",
                                      "prompt Incomplete variable/array definition\n\nThe error(s) shown above were "
                                      "detected on the line you have just completed",
                                      "indicator off"}));
  EXPECT_TRUE(VariableNames().empty());
}

// A start is reported with true even if the job then fails to get the lock. Such a job changes
// nothing and does not even switch the indicator on.
TEST_F(SemanticParserThreads, BusyLockDropsTheJobAndTheNextAnalysisMayStart) {
  {
    const test::BusyLock busy(store);
    const ActiveSourceView view = View("Global a\n");
    EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
    parser.WaitForWorkers();  // gave up after 10 ms
  }
  EXPECT_TRUE(events.Seen().empty());
  EXPECT_TRUE(VariableNames().empty());

  // One character more than before, 10 instead of 9, so the rule about equal lengths cannot refuse
  // it.
  const ActiveSourceView changed = View("Global ab\n");
  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &changed));
  parser.WaitForWorkers();
  EXPECT_EQ(VariableNames(), (std::vector<std::string>{"/p/main.qxa:AB"}));
}

TEST_F(SemanticParserThreads, AbortedScansReportNothingAndClearEmptiesTheModel) {
  const ActiveSourceView view = View("Global a\n");
  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
  parser.WaitForWorkers();
  parser.SetAbort(true);
  parser.ClearCodeItems();
  EXPECT_TRUE(VariableNames().empty());
  // The text has the length of the first analysis, so without this the call below would be refused
  // and the abort never tried.
  parser.ForgetViewLength();
  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
  parser.CheckCompletedLine("Dim (5)");
  parser.WaitForWorkers();
  EXPECT_TRUE(VariableNames().empty());
  EXPECT_EQ(events.Seen().size(), 3u);  // only the first analysis

  parser.SetAbort(false);
  parser.ForgetViewLength();
  EXPECT_TRUE(parser.AnalyseActiveView(settings, true, &view));
  parser.WaitForWorkers();
  EXPECT_EQ(VariableNames().size(), 1u);
}

TEST_F(SemanticParserThreads, ScansAndReadersShareTheModelSafely) {
  // Many scans of two files while this thread reads under the short waits: every read sees whole
  // lists (TSan checks the rest).
  std::string text;
  // Each file holds 200 variables, so a model of whole files has 0, 200 or 400 of them; a read in
  // the middle of a replacement, say at 57, would leave a remainder.
  for (int i = 0; i < 200; ++i) text += "Global v" + std::to_string(i) + "\n";
  for (int round = 0; round < 20; ++round) {
    // Both paths carry text of the same length, so the length has to be forgotten before each
    // round.
    parser.ForgetViewLength();
    const ActiveSourceView view = View(text, round % 2 ? "/p/a.qxa" : "/p/b.qxa");
    parser.AnalyseActiveView(settings, true, &view);
    parser.CheckCompletedLine("x = (");
    for (int reads = 0; reads < 50; ++reads) {
      const auto lock = store.TryLock(CodeItemStore::kClassifyWait);
      if (!lock.owns_lock()) continue;
      const CodeItems& items = store.Items(lock);
      EXPECT_EQ(items.variables.size() % 200, 0u);
    }
  }
  parser.WaitForWorkers();
  // Rounds that met a running view analysis started none; whatever ran left whole files.
  EXPECT_EQ(VariableNames().size() % 200, 0u);
}

}  // namespace
}  // namespace ordwell
