// The parts of the file operations that are the same on every system.
#include "platform/Files.h"

#include <algorithm>

namespace ordwell::platform {

InputFile::~InputFile() { Close(); }

ReadResult InputFile::Open(const std::string& path, const ReadRules& rules) {
  // An object can be opened again: the previous file is closed first and its count and result are
  // cleared.
  Close();
  path_ = path;
  rules_ = rules;
  size_ = 0;
  handedOut_ = 0;
  result_ = {};
  std::uint64_t size = 0;
  if (!OpenNative(path, rules, size)) {
    Close();
    return result_;
  }
  // With cutAtLimit a larger file passes here and result_ stays ok; cut is set only when Read
  // meets a byte past the bound.
  if (size > rules.maxBytes && !rules.cutAtLimit) {
    result_.error = path + " is larger than " + SizeText(rules.maxBytes);
    Close();
    return result_;
  }
  size_ = std::min(size, rules.maxBytes);
  result_.ok = true;
  return result_;
}

std::size_t InputFile::Read(char* data, std::size_t room) {
  if (handle_ == -1 || room == 0) return 0;
  // Never more than one byte beyond the bound: a file that grows meanwhile is read up to there.
  const std::uint64_t left = rules_.maxBytes - handedOut_;
  // Once maxBytes bytes are handed out, a one-byte probe tells a file that ends there from a
  // longer one. With maxBytes 10, a 10-byte file probes 0 and stays ok; a 12-byte file yields a
  // byte, which is dropped, and is marked cut or refused.
  char probe = 0;
  std::string why;
  const std::int64_t n = left == 0 ? ReadSome(&probe, 1, why)
                                   : ReadSome(data, static_cast<std::size_t>(std::min<std::uint64_t>(room, left)), why);
  if (n < 0) {
    result_.ok = false;
    result_.error = "cannot read " + path_ + ": " + why;
  } else if (n > 0 && left == 0) {
    result_.ok = rules_.cutAtLimit;
    result_.cut = rules_.cutAtLimit;
    result_.error = rules_.cutAtLimit ? "only the first " + SizeText(rules_.maxBytes) + " of " + path_ + " were read"
                                      : path_ + " is larger than " + SizeText(rules_.maxBytes);
  } else if (n > 0) {
    handedOut_ += static_cast<std::uint64_t>(n);
    return static_cast<std::size_t>(n);
  }
  // The end, a read error and a byte past the bound all close the file here; result_ keeps the
  // verdict.
  Close();
  return 0;
}

ReadResult ReadFileInto(const std::string& path, std::string& buffer, const ReadRules& rules) {
  InputFile file;
  if (const ReadResult opened = file.Open(path, rules); !opened) return opened;
  // Room for a byte more than the file holds, so the end is reached without growing the buffer; a
  // file that grows meanwhile gets more room.
  buffer.resize(static_cast<std::size_t>(std::max<std::uint64_t>(file.size() + 1, 4096)));
  std::size_t size = 0;
  for (;;) {
    if (size == buffer.size()) buffer.resize(buffer.size() * 2);
    const std::size_t n = file.Read(buffer.data() + size, buffer.size() - size);
    if (n == 0) break;
    size += n;
  }
  // After a failure the buffer keeps its enlarged size and partial data, so callers must check the
  // result.
  if (file.result()) buffer.resize(size);
  return file.result();
}

std::string SizeText(std::uint64_t bytes) {
  constexpr std::uint64_t kKilo = 1024, kMega = kKilo * 1024;
  // Units appear only for exact multiples: 1048576 gives "1 MB", but 1536 gives "1536 bytes".
  if (bytes >= kMega && bytes % kMega == 0) return std::to_string(bytes / kMega) + " MB";
  if (bytes >= kKilo && bytes % kKilo == 0) return std::to_string(bytes / kKilo) + " KB";
  return std::to_string(bytes) + " bytes";
}

ReadResult ReadFile(const std::string& path, std::string& out, const ReadRules& rules) {
  // Reading into a local string keeps out intact when the read fails partway.
  std::string data;
  ReadResult result = ReadFileInto(path, data, rules);
  if (result) out = std::move(data);
  return result;
}

bool CopyFile(const std::string& from, const std::string& to, const ReadRules& rules, std::string* error) {
  std::string data;
  // The source is held whole before the target is touched. A cut read counts as success, so then
  // only the first maxBytes bytes are written.
  if (const ReadResult read = ReadFile(from, data, rules); !read) {
    if (error) *error = read.error;
    return false;
  }
  return WriteFileAtomic(to, data, error);
}

}  // namespace ordwell::platform
