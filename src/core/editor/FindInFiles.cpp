#include "core/editor/FindInFiles.h"

#include <algorithm>
#include <array>
#include <bit>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <thread>

#include "core/app/OutsideFiles.h"
#include "core/editor/SourceFile.h"
#include "core/project/DocumentHost.h"
#include "core/project/ProjectModel.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

constexpr std::size_t npos = std::string_view::npos;
// Files are read in pieces of this size, which stay in the processor's cache while searched.
constexpr std::size_t kPieceSize = 128 * 1024;

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

bool IsCountedBreak(std::string_view text, std::size_t i) {
  return text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
}

// The line breaks in text, which starts at the start of a line: a line feed, a carriage return and
// the two together each count once. Sixteen bytes at a time where the compiler offers vector
// types, as this runs over every byte of the files searched.
std::size_t CountLineBreaks(std::string_view text) {
  std::size_t count = 0;
  std::size_t i = 0;
#if defined(__GNUC__)
  using Block = unsigned char __attribute__((vector_size(16)));
  const char* s = text.data();
  // Each block looks at the byte after it too, to tell a lone return from one before a feed.
  while (i + 17 <= text.size()) {
    Block sums{};  // one count per lane, for at most 255 blocks
    for (int blocks = 0; blocks < 255 && i + 17 <= text.size(); ++blocks, i += 16) {
      Block bytes;
      Block next;
      std::memcpy(&bytes, s + i, 16);
      std::memcpy(&next, s + i + 1, 16);
      sums += reinterpret_cast<Block>(((bytes == '\n') | ((bytes == '\r') & (next != '\n'))) & 1);
    }
    std::array<unsigned char, 16> lanes;
    std::memcpy(lanes.data(), &sums, 16);
    for (const unsigned char lane : lanes) count += lane;
  }
#endif
  for (; i < text.size(); ++i) count += IsCountedBreak(text, i) ? 1 : 0;
  return count;
}

// The first line break at or after from, or the end of the text.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  const void* feed = std::memchr(text.data() + from, '\n', text.size() - from);
  const std::size_t limit = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - text.data()) : text.size();
  const void* ret = std::memchr(text.data() + from, '\r', limit - from);
  return ret ? static_cast<std::size_t>(static_cast<const char*>(ret) - text.data()) : limit;
}

// The start of the line that holds at, looking back no further than from.
std::size_t LineStart(std::string_view text, std::size_t from, std::size_t at) {
  while (at > from && !IsLineBreak(text[at - 1])) --at;
  return at;
}

// How much of a piece read so far holds whole lines: up to its last line break, but not up to a
// return at its very end, as a feed may follow in the next piece.
std::size_t WholeLines(std::string_view piece) {
  std::size_t end = piece.size();
  if (end > 0 && piece[end - 1] == '\r') --end;
  while (end > 0 && !IsLineBreak(piece[end - 1])) --end;
  return end;
}

// Whether a file whose first bytes are head is UTF-16 text, as the editor decides when it opens it.
bool IsUtf16File(std::string_view head, std::uint64_t size) {
  const bool byteOrderMark = head.size() >= 2 && head.substr(0, 2) == "\xFF\xFE";
  return byteOrderMark || (size % 2 == 0 && LooksLikeUtf16(head.substr(0, 4096)));
}

// A file in UTF-16 is searched as the editor shows it, decoded whole; buffer holds its first
// filled bytes.
bool SearchDecoded(std::string& buffer, std::size_t filled, platform::InputFile& file, const LineSearch& search,
                   int afterLine, const OnMatchingLine& onLine) {
  buffer.resize(std::max<std::size_t>(filled, static_cast<std::size_t>(file.size())) + 1);
  for (;;) {
    if (filled == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t n = file.Read(buffer.data() + filled, buffer.size() - filled);
    if (n == 0) break;
    filled += n;
  }
  if (!file.result()) return false;
  search.ForEachMatch(DecodeSourceFile(std::string_view(buffer).substr(0, filled)), afterLine, onLine);
  return true;
}

// The list file after current: the next one, an empty slot after the last, the first after that.
// A file that has left the list is followed by the first one.
std::string NextInList(const std::vector<std::string>& files, const std::string& current) {
  const auto found = current.empty() ? files.end() : std::find(files.begin(), files.end(), current);
  if (found == files.end()) return files.empty() ? std::string() : files.front();
  return found + 1 == files.end() ? std::string() : *(found + 1);
}

}  // namespace

std::vector<std::string> FilesToSearch(const ProjectModel& project, LookIn lookIn) {
  std::vector<std::string> files;
  if (lookIn != LookIn::ProjectFolder) {
    for (const ProjectFile& file : project.files()) files.push_back(file.path);
    return files;
  }
  for (const std::string& name : platform::EntryNamesIn(project.directory)) {
    if (EndsWithNoCase(name, ".qxa") && platform::FileExists(project.directory + name))
      files.push_back(project.directory + name);
  }
  std::sort(files.begin(), files.end());
  return files;
}

LineSearch::LineSearch(std::string_view text, bool matchCase)
    : matcher_(text, matchCase), matchesNothing_(text.empty() || std::any_of(text.begin(), text.end(), IsLineBreak)) {}

void LineSearch::ForEachMatch(std::string_view text, int afterLine, const OnMatchingLine& onLine) const {
  ForEachMatchInPiece(text, 1, afterLine, onLine);
}

std::optional<int> LineSearch::ForEachMatchInPiece(std::string_view piece, int firstLine, int afterLine,
                                                   const OnMatchingLine& onLine) const {
  std::size_t pos = 0;  // the start of line number `line`
  int line = firstLine;
  while (!matchesNothing_) {
    const std::size_t p = matcher_.Next(piece, pos, piece.size());
    if (p == npos) break;
    const std::size_t start = LineStart(piece, pos, p);
    line += static_cast<int>(CountLineBreaks(piece.substr(pos, start - pos)));
    const std::size_t end = LineEnd(piece, p + matcher_.size());
    if (line > afterLine && !onLine(line, piece.substr(start, end - start))) return std::nullopt;
    if (end == piece.size()) return line;
    pos = end + (piece[end] == '\r' && end + 1 < piece.size() && piece[end + 1] == '\n' ? 2 : 1);
    ++line;
  }
  return line + static_cast<int>(CountLineBreaks(piece.substr(pos)));
}

FileSearcher::FileSearcher(std::vector<SourceDocument*> preferredDocuments)
    : documents_(std::move(preferredDocuments)) {}

bool FileSearcher::Search(const std::string& path, const LineSearch& search, int afterLine,
                          const OnMatchingLine& onLine) {
  for (SourceDocument* document : documents_) {
    if (document->Path() == path) {
      search.ForEachMatch(document->Text(), afterLine, onLine);
      return true;
    }
  }
  platform::InputFile file;
  if (!file.Open(path, kSourceFileRules)) return false;
  if (buffer_.size() < kPieceSize) buffer_.resize(kPieceSize);
  // buffer_ holds the start of a line that the last piece did not finish, then the new piece.
  std::size_t kept = 0;
  int line = 1;
  for (bool first = true;; first = false) {
    if (kept == buffer_.size()) buffer_.resize(buffer_.size() * 2);  // a line longer than the buffer
    const std::size_t n = file.Read(buffer_.data() + kept, buffer_.size() - kept);
    const std::string_view filled(buffer_.data(), kept + n);
    if (first && IsUtf16File(filled, file.size()))
      return SearchDecoded(buffer_, filled.size(), file, search, afterLine, onLine);
    const std::string_view lines = n == 0 ? filled : filled.substr(0, WholeLines(filled));
    const auto next = search.ForEachMatchInPiece(lines, line, afterLine, onLine);
    if (!next || n == 0) break;
    line = *next;
    kept = filled.size() - lines.size();
    if (!lines.empty()) std::memmove(buffer_.data(), buffer_.data() + lines.size(), kept);
  }
  return static_cast<bool>(file.result());
}

void FindAllInFiles(const std::vector<std::string>& files, const LineSearch& search, FileSearcher& searcher,
                    const std::function<void(const std::string&, int, std::string_view)>& onHit) {
  for (const std::string& path : files) {
    // A file that cannot be read is skipped.
    searcher.Search(path, search, 0, [&](int line, std::string_view lineText) {
      onHit(path, line, lineText);
      return true;
    });
  }
}

void FindAllInFilesOnThreads(const std::vector<std::string>& files, const LineSearch& search, unsigned threads,
                             const std::function<void(const std::string&, int, std::string_view)>& onHit) {
  threads = std::min<unsigned>(threads, static_cast<unsigned>(files.size()));
  if (threads <= 1) {
    FileSearcher searcher;
    FindAllInFiles(files, search, searcher, onHit);
    return;
  }
  // Workers search the files in turn and keep the hits of each in a slot of a ring until the
  // calling thread has handed them on, in file order. A file may start only once the file a ring's
  // length before it is done with, so the slots and their memory are reused.
  struct Slot {
    std::string text;                               // the matching lines, one after the other
    std::vector<std::pair<int, std::size_t>> hits;  // each line's number and where its text ends
    bool done = false;
  };
  const std::size_t ringSize = 2 * static_cast<std::size_t>(threads);
  std::vector<Slot> ring(ringSize);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t nextFile = 0;  // the next file a worker takes
  std::size_t handedOn = 0;  // the files whose hits the calling thread has handed on
  const auto work = [&] {
    FileSearcher searcher;
    for (;;) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return nextFile == files.size() || nextFile < handedOn + ringSize; });
      if (nextFile == files.size()) return;
      const std::size_t i = nextFile++;
      Slot& slot = ring[i % ringSize];
      lock.unlock();
      slot.text.clear();
      slot.hits.clear();
      searcher.Search(files[i], search, 0, [&](int line, std::string_view lineText) {
        slot.text += lineText;
        slot.hits.emplace_back(line, slot.text.size());
        return true;
      });
      lock.lock();
      slot.done = true;
      changed.notify_all();
    }
  };
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) workers.emplace_back(work);
  for (std::size_t i = 0; i < files.size(); ++i) {
    Slot& slot = ring[i % ringSize];
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return slot.done; });
    }
    std::size_t start = 0;
    for (const auto& [line, end] : slot.hits) {
      onHit(files[i], line, std::string_view(slot.text).substr(start, end - start));
      start = end;
    }
    const std::lock_guard lock(mutex);
    slot.done = false;
    handedOn = i + 1;
    changed.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
}

std::optional<FileHit> FindNextInFiles::FindNext(const std::vector<std::string>& files, bool wrap,
                                                 const LineSearch& search, FileSearcher& searcher) {
  if (current_.empty()) {
    if (files.empty()) return std::nullopt;
    current_ = start_ = files.front();
    lastLine_ = 0;
  }
  for (;;) {
    if (const auto line = NextMatchingLine(search, searcher)) {
      lastLine_ = *line;
      return FileHit{current_, *line};
    }
    lastLine_ = 0;
    if (!wrap) {
      // The folder's files are sorted, so the next one is found even when this one has gone.
      const auto next = std::upper_bound(files.begin(), files.end(), current_);
      if (next == files.end()) {
        current_.clear();
        return std::nullopt;
      }
      current_ = *next;
      continue;
    }
    current_ = NextInList(files, current_);
    if (current_ == start_) return std::nullopt;
    // When the start file has left the list, the pass ends at the end of the list.
    if (current_.empty() && std::find(files.begin(), files.end(), start_) == files.end()) return std::nullopt;
  }
}

void FindNextInFiles::Restart() {
  current_.clear();
  lastLine_ = 0;
}

std::optional<int> FindNextInFiles::NextMatchingLine(const LineSearch& search, FileSearcher& searcher) {
  if (current_.empty()) return std::nullopt;
  std::optional<int> found;
  searcher.Search(current_, search, lastLine_, [&](int line, std::string_view) {
    found = line;
    return false;
  });
  return found;
}

}  // namespace ordwell
