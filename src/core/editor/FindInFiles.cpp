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

bool IsLineBreak(char c) { return c == '\n' || c == '\r'; }

// 0x80 in each byte of x that is zero, nothing elsewhere (no carries between bytes).
std::uint64_t ZeroBytes(std::uint64_t x) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The number of bytes marked 0x80 by ZeroBytes: their sum gathered in the top byte by one multiply
// (the processors we build for need not have a population-count instruction).
std::size_t CountMarked(std::uint64_t marks) { return static_cast<std::size_t>(((marks >> 7) * 0x0101010101010101ULL) >> 56); }

// The line breaks in text, which starts at the start of a line: a line feed, a carriage return
// and the two together each count once. Eight bytes at a time, as this runs over every byte of
// the files searched.
std::size_t CountLineBreaks(std::string_view text) {
  const char* s = text.data();
  const std::size_t n = text.size();
  std::size_t count = 0;
  std::size_t i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kFeeds = 0x0A0A0A0A0A0A0A0AULL;
    constexpr std::uint64_t kReturns = 0x0D0D0D0D0D0D0D0DULL;
    for (; i + 8 <= n; i += 8) {
      std::uint64_t word;
      std::memcpy(&word, s + i, 8);
      const std::uint64_t feeds = ZeroBytes(word ^ kFeeds);
      count += CountMarked(feeds);
      const std::uint64_t returns = ZeroBytes(word ^ kReturns);
      if (returns == 0) continue;
      // A return followed by a feed was counted with the feed.
      std::uint64_t pairs = returns & (feeds >> 8);
      if ((returns >> 63) != 0 && i + 8 < n && s[i + 8] == '\n') pairs |= 1ULL << 63;
      count += CountMarked(returns) - CountMarked(pairs);
    }
  }
  for (; i < n; ++i) {
    if (s[i] == '\n' || (s[i] == '\r' && (i + 1 == n || s[i + 1] != '\n'))) ++count;
  }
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
    : matcher_(text, matchCase),
      matchesNothing_(text.empty() || std::any_of(text.begin(), text.end(), IsLineBreak)) {}

void LineSearch::ForEachMatch(std::string_view text, int afterLine,
                              const std::function<bool(int, std::string_view)>& onLine) const {
  if (matchesNothing_) return;
  std::size_t pos = 0;  // the start of line number `line`
  int line = 1;
  for (;;) {
    const std::size_t p = matcher_.Next(text, pos, text.size());
    if (p == npos) return;
    const std::size_t start = LineStart(text, pos, p);
    line += static_cast<int>(CountLineBreaks(text.substr(pos, start - pos)));
    const std::size_t end = LineEnd(text, p + matcher_.size());
    if (line > afterLine && !onLine(line, text.substr(start, end - start))) return;
    if (end == text.size()) return;
    pos = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    ++line;
  }
}

SearchTextReader::SearchTextReader(std::vector<SourceDocument*> preferredDocuments)
    : documents_(std::move(preferredDocuments)) {}

std::optional<std::string_view> SearchTextReader::Read(const std::string& path) {
  for (SourceDocument* document : documents_) {
    if (document->Path() == path) {
      buffer_ = document->Text();
      return buffer_;
    }
  }
  if (!platform::ReadFileInto(path, buffer_, kSourceFileRules)) return std::nullopt;
  if (!LooksLikeUtf16(buffer_)) return buffer_;
  decoded_ = DecodeSourceFile(buffer_);
  return decoded_;
}

void FindAllInFiles(const std::vector<std::string>& files, const LineSearch& search, SearchTextReader& reader,
                    const std::function<void(const std::string&, int, std::string_view)>& onHit) {
  for (const std::string& path : files) {
    const auto text = reader.Read(path);
    if (!text) continue;  // a file that cannot be read is skipped
    search.ForEachMatch(*text, 0, [&](int line, std::string_view lineText) {
      onHit(path, line, lineText);
      return true;
    });
  }
}

void FindAllInFilesOnThreads(const std::vector<std::string>& files, const LineSearch& search, unsigned threads,
                             const std::function<void(const std::string&, int, std::string_view)>& onHit) {
  threads = std::min<unsigned>(threads, static_cast<unsigned>(files.size()));
  if (threads <= 1) {
    SearchTextReader reader;
    FindAllInFiles(files, search, reader, onHit);
    return;
  }
  // Workers search the files in turn, each through one of a ring of slots whose reader keeps the
  // file's text until the calling thread has handed its hits on, in file order. A file may start
  // only once the file a ring's length before it is done with, so the memory stays that of a few
  // files and the readers' buffers are reused.
  struct Slot {
    SearchTextReader reader;
    std::string_view text;
    std::vector<std::array<std::size_t, 3>> hits;  // line number, start and length of its text
    bool done = false;
  };
  const std::size_t ringSize = static_cast<std::size_t>(threads) + 1;
  std::vector<Slot> ring(ringSize);
  std::mutex mutex;
  std::condition_variable changed;
  std::size_t nextFile = 0;  // the next file a worker takes
  std::size_t handedOn = 0;  // the files whose hits the calling thread has handed on
  const auto work = [&] {
    for (;;) {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return nextFile == files.size() || nextFile < handedOn + ringSize; });
      if (nextFile == files.size()) return;
      const std::size_t i = nextFile++;
      Slot& slot = ring[i % ringSize];
      lock.unlock();
      slot.hits.clear();
      const auto text = slot.reader.Read(files[i]);
      slot.text = text.value_or(std::string_view());
      search.ForEachMatch(slot.text, 0, [&](int line, std::string_view lineText) {
        slot.hits.push_back({static_cast<std::size_t>(line), static_cast<std::size_t>(lineText.data() - slot.text.data()),
                             lineText.size()});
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
    for (const auto& [line, start, length] : slot.hits)
      onHit(files[i], static_cast<int>(line), slot.text.substr(start, length));
    const std::lock_guard lock(mutex);
    slot.done = false;
    handedOn = i + 1;
    changed.notify_all();
  }
  for (std::thread& worker : workers) worker.join();
}

std::optional<FileHit> FindNextInFiles::FindNext(const std::vector<std::string>& files, bool wrap,
                                                 const LineSearch& search, SearchTextReader& reader) {
  if (current_.empty()) {
    if (files.empty()) return std::nullopt;
    current_ = start_ = files.front();
    lastLine_ = 0;
  }
  for (;;) {
    if (const auto line = NextMatchingLine(search, reader)) {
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

std::optional<int> FindNextInFiles::NextMatchingLine(const LineSearch& search, SearchTextReader& reader) {
  if (current_.empty()) return std::nullopt;
  const auto text = reader.Read(current_);
  if (!text) return std::nullopt;
  std::optional<int> found;
  search.ForEachMatch(*text, lastLine_, [&](int line, std::string_view) {
    found = line;
    return false;
  });
  return found;
}

}  // namespace ordwell
