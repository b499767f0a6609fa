#pragma once
// File operations of the operating system. Paths are native ('/' separated, UTF-8 bytes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ordwell::platform {

bool FileExists(const std::string& path);  // a regular file (or a link to one)

enum class FileKind { Missing, Regular, Folder, Other };
FileKind KindOfFile(const std::string& path);  // following links
// True when both paths name one existing file, whatever names or links lead there.
bool SameFile(const std::string& a, const std::string& b);
// A full path of this system, one that does not depend on the current folder.
bool IsFullPath(const std::string& path);
bool IsDirectory(const std::string& path);
bool RemoveFile(const std::string& path);
bool MakeDirectories(const std::string& path);  // like mkdir -p; true when the folder exists afterwards

// What a reader accepts of a file that comes from outside: the user's sources and projects, the
// installation's keyword files, another program's report. Only a regular file is read, and opening
// never blocks, so a pipe or a device named in place of a file is refused at once.
struct ReadRules {
  std::uint64_t maxBytes = 0;  // a larger file is refused, or cut to this size when cutAtLimit is set
  bool cutAtLimit = false;
  bool ownFileOnly = false;  // refuses a symbolic link and a file that another user owns
};

struct ReadResult {
  bool ok = false;       // the file (or its first maxBytes, when cut) is in the buffer
  bool missing = false;  // there is nothing at that path
  bool cut = false;      // the file was longer than maxBytes
  std::string error;     // why it was not read, or that it was cut, naming the file
  explicit operator bool() const { return ok; }
};

// A file opened by the rules to be read front to back in pieces, for a reader that looks at a large
// file once and need not hold all of it.
class InputFile {
 public:
  InputFile() = default;
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  ReadResult Open(const std::string& path, const ReadRules& rules);
  // Puts the next bytes, at most room of them, into data and returns how many; 0 at the end of the
  // file. A read error or a file grown past its bound ends it early, and result() then says why.
  std::size_t Read(char* data, std::size_t room);
  // ok while the file is read within its bound (cut when the bound cut it short).
  const ReadResult& result() const { return result_; }
  std::uint64_t size() const { return size_; }  // when it was opened, at most the bound

 private:
  // The system's part: opens path as a regular file by the rules (not yet the size bound) and gives
  // its size; on failure result_ says why.
  bool OpenNative(const std::string& path, const ReadRules& rules, std::uint64_t& size);
  // The system's part: reads at most room bytes into data; 0 at the end, -1 after setting why.
  std::int64_t ReadSome(char* data, std::size_t room, std::string& why);
  void Close();

  std::intptr_t handle_ = -1;  // the system's file descriptor or handle
  std::string path_;
  ReadRules rules_;
  std::uint64_t size_ = 0;
  std::uint64_t handedOut_ = 0;
  ReadResult result_;
};

// Reads a whole file by the rules. When it cannot be read, out is left untouched.
ReadResult ReadFile(const std::string& path, std::string& out, const ReadRules& rules);
// The same into a buffer whose memory is reused from file to file; on failure its content is lost.
ReadResult ReadFileInto(const std::string& path, std::string& buffer, const ReadRules& rules);

// "1 MB", "64 KB" or "100 bytes": a size as messages show it.
std::string SizeText(std::uint64_t bytes);

// Replaces the content of the file at path and keeps what the file is: a symbolic link keeps
// pointing at its target, which gets the new content; owner, group and mode stay. The data goes to
// a temporary sibling of the target first and is flushed to disk, so a crash or a full disk never
// leaves a half-written file and a failure leaves the old file intact. Only where the owner could
// not be kept (another user's file) or the file has further hard links is the flushed copy written
// into the file itself. Temporaries that an interrupted save of the same file left are removed.
// On failure, error (when given) says why.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
// Writes data straight into path, replacing its content, with neither the sibling file nor the flush:
// for our own temporary files, which are worthless after a crash and may be large.
bool WriteFile(const std::string& path, const std::string& data, std::string* error = nullptr);

// Reads from by the rules and writes it to to with WriteFileAtomic.
bool CopyFile(const std::string& from, const std::string& to, const ReadRules& rules, std::string* error = nullptr);

// Access test for the current user.
enum class Access { Read, Write, ReadWrite };
bool CanAccess(const std::string& path, Access access);

// A file whose owner has no write permission counts as read-only.
bool IsReadOnly(const std::string& path);
bool MakeWritable(const std::string& path);
// True when the file may be replaced: the folder of the file (of its target, for a symbolic link)
// lets us create and rename entries.
bool CanReplace(const std::string& path);

// Names (without folder) of the regular files and folders directly inside folder, in no particular
// order; empty when the folder cannot be read. Other kinds of entries (pipes, devices) are left out,
// because opening them could block.
std::vector<std::string> EntryNamesIn(const std::string& folder);

// Modification time in nanoseconds since the epoch, or nothing when the file is missing.
std::optional<std::int64_t> ModificationTime(const std::string& path);

// Creates a new empty file with a unique name "<prefix>XXXXXX<suffix>" in folder and returns its path
// (empty on failure). The file exists when this returns, so no other process can take the name.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix = "");

// Paths in the dialect's data were written on a case-insensitive file system. When no file has
// exactly this name, each component is looked up without regard to ASCII case, folder by folder.
// Returns the path as found on disk, or path unchanged when nothing matches.
std::string ResolvePathCase(const std::string& path);

}  // namespace ordwell::platform
