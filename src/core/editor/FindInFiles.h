#pragma once
// Find in files: a text looked for line by line in the project's source files, either stepping from
// matching line to matching line (the highlight mode) or listing every matching line (the list mode).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/TextMatcher.h"

namespace ordwell {

class ProjectModel;
class SourceDocument;

// The look-in modes, in the order the dialog lists them.
enum class LookIn { ProjectFiles, ProjectFilesPreferOpen, ProjectFolder };

// The files a mode searches, in order: the project's file list, or the "*.qxa" files (any case of
// the extension) directly in the project folder, sorted by name.
std::vector<std::string> FilesToSearch(const ProjectModel& project, LookIn lookIn);

using OnMatchingLine = std::function<bool(int line, std::string_view lineText)>;

// A line matches when it contains the search text; a search text with a line break matches none.
// Lines are numbered from 1 and end at a line feed, a carriage return or both.
class LineSearch {
 public:
  LineSearch(std::string_view text, bool matchCase);

  // Calls onLine(number, text) for every matching line of a text after line afterLine, until
  // onLine returns false.
  void ForEachMatch(std::string_view text, int afterLine, const OnMatchingLine& onLine) const;
  // The same for a piece of a text that begins at the start of line firstLine and ends with a line
  // break or at the end of the text. Returns the number of the line after the piece, or nothing
  // when onLine asked to stop.
  std::optional<int> ForEachMatchInPiece(std::string_view piece, int firstLine, int afterLine,
                                         const OnMatchingLine& onLine) const;

 private:
  TextMatcher matcher_;
  bool matchesNothing_;
};

// Searches the files of find in files: the file on disk, read in pieces, or the text of an open
// document that shows the file (found by its path), unsaved changes included. One searcher serves
// one thread; its memory is reused from file to file.
class FileSearcher {
 public:
  explicit FileSearcher(std::vector<SourceDocument*> preferredDocuments = {});

  // Calls onLine for every matching line of the file after line afterLine, until it returns false.
  // False when the file cannot be read: missing or vanished, not a regular file (a pipe is never
  // waited for), or beyond the size of any source file; lines found before a read fails midway
  // stay found.
  bool Search(const std::string& path, const LineSearch& search, int afterLine, const OnMatchingLine& onLine);

 private:
  std::vector<SourceDocument*> documents_;
  std::string buffer_;
};

// A matching line: the file's path and the 1-based line number.
struct FileHit {
  std::string path;
  int line = 0;
};

// Find All: every matching line of the files, in file order and line order.
void FindAllInFiles(const std::vector<std::string>& files, const LineSearch& search, FileSearcher& searcher,
                    const std::function<void(const std::string& path, int line, std::string_view lineText)>& onHit);

// The same for files read from disk only, searched on up to `threads` threads at once; the hits
// still come in file and line order, on the calling thread. For the command-line tool, which has
// no open documents to prefer.
void FindAllInFilesOnThreads(
    const std::vector<std::string>& files, const LineSearch& search, unsigned threads,
    const std::function<void(const std::string& path, int line, std::string_view lineText)>& onHit);

// The highlight mode of one dialog: where the next Find Next goes on.
class FindNextInFiles {
 public:
  // The next matching line after the last one found. Over the project file list (wrap set) a pass
  // goes round the list after an empty slot and ends when it comes back to the file where it began;
  // over the project folder it ends after the last file. Nothing means "No more matches".
  std::optional<FileHit> FindNext(const std::vector<std::string>& files, bool wrap, const LineSearch& search,
                                  FileSearcher& searcher);
  // The next Find Next starts a new pass at the first file.
  void Restart();

 private:
  std::optional<int> NextMatchingLine(const LineSearch& search, FileSearcher& searcher);

  std::string current_;  // the file the search goes on in; empty between passes
  std::string start_;    // the file where the pass over the list began
  int lastLine_ = 0;     // the last matching line found in the current file
};

}  // namespace ordwell
