#pragma once
// The build source: the project's files assembled into the one file the compiler reads, with the
// line map that leads every build-source line back to its file and line.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/support/Processor.h"

namespace ordwell {

struct BuildLineMap;
class DocumentHost;
class ProjectModel;
struct ProjectServices;

inline constexpr const char* kPlaceholderLine =
    "// Editor placeholder to ensure line count works correctly with line concatenation";

struct AssemblyFlags {
  bool joinContinuations = false;  // lines ending in "_" continue on the next line
  bool debugRun = false;           // mark the lines before breakpoints
  bool stepThrough = false;        // mark every line
};

// The build source on its way to its file: short pieces are gathered and written together, and a
// long run of lines that pass unchanged goes out straight from the file's text, with no copy.
class BuildSourceOutput {
 public:
  using Write = std::function<bool(std::string_view)>;
  explicit BuildSourceOutput(Write write) : write_(std::move(write)) {}

  void Add(std::string_view piece) {
    gathered_ += piece;
    if (gathered_.size() >= kLongRun) Flush();
  }
  void AddRun(std::string_view run) {
    if (run.size() < kLongRun) return Add(run);
    Flush();
    if (written_ && !write_(run)) written_ = false;
  }
  // Writes what is gathered; false when this or an earlier write failed.
  bool Flush() {
    if (!gathered_.empty() && written_ && !write_(gathered_)) written_ = false;
    gathered_.clear();
    return written_;
  }

 private:
  static constexpr std::size_t kLongRun = 64 * 1024;
  Write write_;
  std::string gathered_;
  bool written_ = true;
};

// From lineStart, passes over lines that go out exactly as they are when no line gets a mark: lines
// that end with CR LF and have no "_" followed by a blank or a line end (so none is continued).
// Adds the lines passed to lines and returns where the first other line begins. Sixty-four bytes at
// a time with method's comparisons (Avx512 compares as Avx2); near the end of the text, and with
// Bytewise, it passes nothing.
std::size_t PassPlainLines(VectorMethod method, std::string_view text, std::size_t lineStart, std::int32_t& lines);

// Sends the build-source lines of one file's text (8-bit) to out, the text given whole or in pieces
// as it is read: every piece but the last ends with a line feed, so that no line is cut. The file
// is recorded in map when it is finished; one left unfinished (its file could not be read to the
// end) leaves map as it was.
class FileAssembly {
 public:
  // breakpointRows: the 0-based rows of the file's open view, or null when none were taken.
  FileAssembly(const AssemblyFlags& flags, const std::vector<int>* breakpointRows, BuildLineMap& map,
               BuildSourceOutput& out);
  // Lines of the text up to and including a line feed.
  void Add(std::string_view lines) { Pass(lines); }
  // The rest of the text, which need not end with a line end; records the file.
  void Finish(std::string_view last);

 private:
  void Pass(std::string_view text);
  void WriteRun(std::string_view last, int placeholderCount);

  const AssemblyFlags flags_;
  const bool breakpointsTaken_;
  std::vector<int> breakpoints_;  // ascending
  const bool marksNone_;          // no line of the file gets a mark
  BuildLineMap& map_;
  BuildSourceOutput& out_;
  std::string joined_;    // the continued lines of the current run
  int placeholders_ = 0;  // continued lines in the current run
  bool markPending_ = false;
  std::int32_t fileLine_ = 0;
  std::int32_t totalLines_;  // build-source lines so far, this file's included
  std::vector<std::int32_t> editedLines_;
};

// The same for a text at hand.
void AssembleFileText(std::string_view text, const AssemblyFlags& flags, const std::vector<int>* breakpointRows,
                      BuildLineMap& map, BuildSourceOutput& out);

// Writes the build source of the open project into a new file of the temporary folder, which becomes
// the project's final source, and rebuilds map. Open documents give their current text unless
// modified documents are saved first. False after telling the user why.
bool AssembleProjectSource(ProjectModel& project, ProjectServices& services, bool stepThrough, BuildLineMap& map);

// Copies a help page's example program into the temporary folder as the build source.
bool AssembleHelpSource(const std::string& exampleSource, ProjectServices& services, BuildLineMap& map);

// Saves every open, modified document that is one of the project's files. False when a save failed.
bool SaveProjectDocuments(const ProjectModel& project, DocumentHost* documents);

}  // namespace ordwell
