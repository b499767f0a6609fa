#pragma once
// File operations of the operating system. Paths are native ('/' separated, UTF-8 bytes).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ordwell::platform {

bool FileExists(const std::string& path);       // a regular file (or a link to one)
bool IsDirectory(const std::string& path);
bool RemoveFile(const std::string& path);
bool MakeDirectories(const std::string& path);  // like mkdir -p; true when the folder exists afterwards

// Reads a whole file. Returns false (and leaves out untouched) when it cannot be read.
bool ReadFile(const std::string& path, std::string& out, std::string* error = nullptr);
// The same into a buffer whose memory is reused from file to file; on failure its content is lost.
bool ReadFileInto(const std::string& path, std::string& buffer, std::string* error = nullptr);

// Writes data to a sibling temporary file, flushes it to disk and renames it over path, so a crash
// or a full disk never leaves a half-written file and a failure leaves the old file intact.
// The permissions of an existing file are kept. On failure, error (when given) says why.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error = nullptr);
// Writes data straight into path, replacing its content, with neither the sibling file nor the flush:
// for our own temporary files, which are worthless after a crash and may be large.
bool WriteFile(const std::string& path, const std::string& data, std::string* error = nullptr);

bool CopyFile(const std::string& from, const std::string& to, std::string* error = nullptr);

// Access test for the current user: mode 0 read, 1 write, 2 read and write.
bool CanAccess(const std::string& path, int mode);

// A file whose owner has no write permission counts as read-only.
bool IsReadOnly(const std::string& path);
bool MakeWritable(const std::string& path);
// True when the file may be replaced: its folder lets us create and rename entries.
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
