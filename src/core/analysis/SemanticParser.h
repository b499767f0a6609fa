#pragma once
// When and where the semantic parser runs: the periodic analysis of the active view, the analysis
// of all project files after a project opens, and the check of each completed line. Every scan runs
// on a worker thread; the user-interface thread never waits for one.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisJob.h"
#include "core/analysis/WorkerThreads.h"

namespace ordwell {

class CodeItemStore;
class CodeViewEvents;
class FrameEvents;
struct EditorSettings;

// The active source view as the periodic analysis sees it.
struct ActiveSourceView {
  std::string path;        // its document's path: the items are filed under it
  std::size_t length = 0;  // characters of its text
  // Its whole text as the editor holds it (UTF-8), taken only when an analysis starts; the
  // analysis makes it 8-bit on its worker.
  std::function<std::string()> text;
};

// Reads the text an analysis of a file scans into text, reusing its room: the file's lines, each
// followed by its line end (8-bit text keeps the file's own). False when the file cannot be read
// (error, when given, says why); text is then empty, and scanning it removes the file's items.
bool ReadTextForAnalysis(const std::string& path, std::string& text, std::string* error = nullptr);

class SemanticParser {
 public:
  SemanticParser(CodeItemStore& store, FrameEvents& frame, CodeViewEvents& codeView);
  // Stops the scans (the abort flag) and waits for every worker.
  ~SemanticParser();

  // From the frame's 10-second timer and on view activation. Starts a view analysis of view when
  // AllowCodeView is on, the application is active, no project analysis runs, there is a view
  // whose text is not empty and whose length differs from the one remembered at its last analysis,
  // and no other view analysis runs. True when one started.
  bool AnalyseActiveView(const EditorSettings& settings, bool applicationActive, const ActiveSourceView* view);
  // A view became active: its next analysis runs whatever its length.
  void ForgetViewLength() { rememberedLength_.reset(); }

  // After a project was read: scans every file in order on one worker, the first as a view
  // analysis, the others as project analysis.
  void AnalyseProject(std::vector<std::string> files);

  // The user completed line: checks it on a new worker and reports its errors in one prompt.
  void CheckCompletedLine(std::string_view line);

  // Set when the project closes or the main window closes (then ClearCodeItems), cleared when a
  // project has finished opening and when the main window is created.
  void SetAbort(bool abort) { abort_.store(abort); }
  // Frees every code item, waiting for the lock as long as it takes.
  void ClearCodeItems();

  // Waits until every scan started so far has finished.
  void WaitForWorkers() { workers_.JoinAll(); }

 private:
  // One scan with its notifications; false when it was dropped (lock busy or abort set).
  bool RunJob(const AnalysisJob& job);

  CodeItemStore& store_;
  FrameEvents& frame_;
  CodeViewEvents& codeView_;
  std::atomic<bool> abort_{false};
  std::atomic<bool> projectRunning_{false};
  std::atomic<bool> viewRunning_{false};
  std::optional<std::size_t> rememberedLength_;  // user-interface thread only
  WorkerThreads workers_;
};

}  // namespace ordwell
