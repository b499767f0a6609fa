#pragma once
// The rows of the output pane: messages of builds and project operations, counted by kind, shown or
// hidden by kind. The pane draws what this holds.
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/build/OutputSink.h"

namespace ordwell {

struct BuildLineMap;
class ProjectModel;

struct OutputMessage {
  std::string text;  // UTF-8
  OutputKind kind;
  std::string line;  // the Line column
};

// One row of the grid.
struct OutputRow {
  int position;  // in the whole list, from 1; hidden kinds count too
  OutputKind kind;
  std::string text;
  std::string line;  // the Line column
};

class OutputList {
 public:
  // Returns the new row's position (from 1). line: the Line column; when not given, the number the
  // text names (OutputLineColumn).
  int Add(std::string text, OutputKind kind, std::optional<std::string> line = std::nullopt);
  void Clear();

  void SetVisible(OutputKind kind, bool visible);
  bool IsVisible(OutputKind kind) const;
  int Count(OutputKind kind) const;  // hidden rows count too
  bool Empty() const;

  std::vector<OutputRow> VisibleRows() const;
  // The descriptions of the visible rows as an 8-bit text file, each followed by a line break.
  std::string VisibleText() const;

 private:
  static std::size_t Index(OutputKind kind) { return static_cast<std::size_t>(kind) - 1; }
  mutable std::mutex mutex_;
  std::vector<OutputMessage> messages_;
  int counts_[3] = {0, 0, 0};
  bool visible_[3] = {true, true, true};
};

// The Line column: what follows " at line ", without a final full stop; empty without it.
std::string OutputLineColumn(std::string_view text);
// The Line column of a row of a project build: the file and line that the build line it names came
// from ("Field.qxa:12"), else the number as the text has it.
std::string ProjectBuildLineColumn(std::string_view text, const BuildLineMap& map, const ProjectModel& project);
// The build-source line a double-click on the row opens: the Line column's number + 1, because the
// compiler counts its lines from 0. Nothing when the text names no line.
std::optional<int> OutputRowBuildLine(std::string_view text);
// "3 Errors", "1 Warning", "0 Messages"
std::string OutputToggleCaption(OutputKind kind, int count);

}  // namespace ordwell
