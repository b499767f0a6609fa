#pragma once
// The scan of the semantic parser: one pass over a job's text that records its declarations in the
// code model and finds the errors that need no compiler.
#include <atomic>
#include <string>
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

struct ScanResult {
  bool aborted = false;                // the abort flag stopped the walk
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
