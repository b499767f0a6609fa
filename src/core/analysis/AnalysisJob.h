#pragma once
// One piece of work for the semantic parser.
#include <string>

namespace ordwell {

enum class AnalysisMode {
  View,       // the items of the file are replaced; the code view is told to refresh for it
  Project,    // the items of the file are replaced silently
  LineCheck,  // no items change; the errors found are reported in one prompt
};

struct AnalysisJob {
  std::string text;  // 8-bit lines, each ended by a line feed, CR LF or a carriage return
  std::string file;  // the path its items are filed under
  AnalysisMode mode = AnalysisMode::View;
};

}  // namespace ordwell
