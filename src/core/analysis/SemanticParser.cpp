/*
 * Schedules scans of source text on worker threads and passes their results to the frame and the
 * code view. Each entry point packs text, file and mode into a job, and RunJob scans it under the
 * code item lock and then sends the notifications. The atomic flags are shared between the
 * caller's thread and the workers: abort_ stops scans, the other two keep analyses from
 * overlapping.
 */
#include "core/analysis/SemanticParser.h"

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/CodeViewEvents.h"
#include "core/analysis/Scanner.h"
#include "core/app/EditorSettings.h"
#include "core/app/FrameEvents.h"
#include "core/app/OutsideFiles.h"
#include "core/editor/SourceFile.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"
#include "platform/Memory.h"
#include "platform/Threads.h"

namespace ordwell {

bool ReadTextForAnalysis(const std::string& path, std::string& text, std::string* error) {
  if (const platform::ReadResult read = platform::ReadFileInto(path, text, kSourceFileRules); !read) {
    if (error) *error = read.error;
    text.clear();
    return false;
  }
  // 8-bit text stays where it was read, whatever its line ends: the scan reads them all.
  if (LooksLikeUtf16(text)) text = DecodeSourceFile(text);
  // Ends the last line if the file did not; a lone carriage return already counts as an end.
  if (!text.empty() && text.back() != '\n' && text.back() != '\r') text += '\n';
  return true;
}

SemanticParser::SemanticParser(CodeItemStore& store, FrameEvents& frame, CodeViewEvents& codeView)
    : store_(store), frame_(frame), codeView_(codeView) {}

SemanticParser::~SemanticParser() {
  // Set before the join, so running scans stop at their next line end instead of holding up the
  // destructor.
  abort_.store(true);
  workers_.JoinAll();
}

bool SemanticParser::RunJob(const AnalysisJob& job) {
  if (abort_.load()) return false;
  CodeItemStore::Lock lock = store_.TryLock(CodeItemStore::kViewWait);
  // Checks abort_ again because it may have been set during the wait for the lock.
  if (!lock.owns_lock() || abort_.load()) return false;
  frame_.ParserIndicator(true);
  const ScanResult result = ScanCode(store_, lock, job, abort_);
  // Released before the notifications, so they do not run with the code items locked.
  lock.unlock();
  if (!result.aborted && !abort_.load()) {
    if (job.mode == AnalysisMode::View) codeView_.RefreshCodeView(job.file);
    if (job.mode == AnalysisMode::LineCheck && !result.lineErrors.empty())
      codeView_.ShowLineErrors(LineErrorsPrompt(result.lineErrors));
  }
  frame_.ParserIndicator(false);
  return true;
}

bool SemanticParser::AnalyseActiveView(const EditorSettings& settings, bool applicationActive,
                                       const ActiveSourceView* view) {
  if (!settings.AllowCodeView || !applicationActive || projectRunning_.load() || !view) return false;
  if (view->length == 0 || rememberedLength_ == view->length || viewRunning_.load()) return false;
  // Remembered when the analysis starts, so an edit that leaves the length unchanged starts no new
  // one.
  rememberedLength_ = view->length;
  viewRunning_.store(true);
  // Fetches the text on the calling thread; the worker gets its own copy and never touches view.
  AnalysisJob job{view->text(), view->path, AnalysisMode::View};
  workers_.Start([this, job = std::move(job)]() mutable {
    platform::LowerCurrentThreadPriority();
    Cp1252FromUtf8InPlace(job.text);
    RunJob(job);
    // Returns what the analysis freed (the items it replaced). The text's block goes with the job
    // and stays with the allocator, so the next copy of the text reuses its pages instead of
    // faulting in fresh ones on the user-interface thread.
    platform::ReturnFreedMemory();
    viewRunning_.store(false);
  });
  return true;
}

void SemanticParser::AnalyseProject(std::vector<std::string> files) {
  projectRunning_.store(true);
  workers_.Start([this, files = std::move(files)] {
    platform::LowerCurrentThreadPriority();
    AnalysisJob job;
    for (std::size_t i = 0; i < files.size() && !abort_.load(); ++i) {
      // The result may be ignored: a failed read leaves the text empty, and scanning that removes
      // the file's items.
      ReadTextForAnalysis(files[i], job.text);
      job.file = files[i];
      // Only View mode refreshes the code view, so one project analysis refreshes it at most once.
      job.mode = i == 0 ? AnalysisMode::View : AnalysisMode::Project;
      RunJob(job);
    }
    platform::ReturnFreedMemory();
    projectRunning_.store(false);
  });
}

void SemanticParser::CheckCompletedLine(std::string_view line) {
  AnalysisJob job{std::string(Trim(line)) + "\n", std::string(), AnalysisMode::LineCheck};
  workers_.Start([this, job = std::move(job)] { RunJob(job); });
}

void SemanticParser::ClearCodeItems() { store_.ClearCodeItems(); }

}  // namespace ordwell
