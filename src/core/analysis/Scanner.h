#pragma once
// The scan of the semantic parser: one pass over a job's text that records its declarations in the
// code model and finds the errors that need no compiler.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "core/analysis/AnalysisJob.h"
#include "core/analysis/CodeItemStore.h"

namespace ordwell {

// An error a line check found; the line counts from 1 within the checked text.
struct LineError {
  std::string message;
  int line = 0;
  bool operator==(const LineError&) const = default;
};

// What a scan finds, told in the order it is found. Names and texts are views into the scanned text,
// except an argument name that skipped characters ("a.b" reads "ab"): that one lives only for the
// call. Lines count from 1.
class ScanRecorder {
 public:
  virtual ~ScanRecorder() = default;
  virtual void Error(std::string message, int line) = 0;
  virtual void Function(std::string_view name, std::string_view header, int line) {}
  // An argument of the function just begun: one of its locals.
  virtual void Argument(std::string_view name, int line) {}
  virtual void Type(std::string_view name, int line) {}
  virtual void Field(std::string_view name) {}  // of the type told last
  virtual void Label(std::string_view name, int line) {}
  // statement: the whole declaration as written, trimmed; local: one of the function's locals.
  virtual void Variable(bool constant, std::string_view name, std::string_view statement, std::string_view type,
                        bool local, int line) {}
  // The function ends here, and with it the scope of its locals.
  virtual void EndFunction(int line) {}
};

// Keeps the errors only: what a line check reports.
class ErrorRecorder : public ScanRecorder {
 public:
  explicit ErrorRecorder(std::vector<LineError>& errors) : errors_(errors) {}
  void Error(std::string message, int line) override { errors_.push_back({std::move(message), line}); }

 private:
  std::vector<LineError>& errors_;
};

// Walks text once and tells recorder what it finds. Lines end with a line feed, a carriage return
// and a line feed, or a carriage return alone, so a file's text needs no conversion first. Stops at
// the next line end once abort is set and returns false then.
bool ScanText(std::string_view text, ScanRecorder& recorder, const std::atomic<bool>& abort);

struct ScanResult {
  bool aborted = false;               // the abort flag stopped the walk
  std::vector<LineError> lineErrors;  // what a line check found
};

// Runs job with the code item lock held. View and project analysis first remove the items filed
// under the job's file; a line check changes no item, which makes it the quick way to find the
// errors of any text. Stops early when abort is set.
ScanResult ScanCode(CodeItemStore& store, const CodeItemStore::Lock& lock, const AnalysisJob& job,
                    const std::atomic<bool>& abort);

// The prompt of a line check: each message and a line feed, then a blank line and the closing sentence.
std::string LineErrorsPrompt(const std::vector<LineError>& errors);

}  // namespace ordwell
