/*
 * Answers questions about paths and reads, writes, lists and names files through POSIX calls. The
 * most involved part is WriteFileAtomic: it fills and flushes a temporary beside the target, gives
 * it the target's owner and mode, then renames it over the target, or writes in place where a
 * rename would change the owner or separate hard links. Leftover temporaries are cleared only
 * after a save has succeeded. InputFile keeps its descriptor in handle_ from opening through
 * reading to Close.
 */
#include "platform/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/posix/Umask.h"

namespace ordwell::platform {
namespace {

void SetError(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
}

// Gives no trailing slash except for the root: "b" yields ".", "/b" yields "/" and "/a/b" yields
// "/a".
std::string FolderOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // write may take fewer bytes than offered, so p and left move by what it took. After EINTR
    // nothing was taken and the same bytes are offered again.
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// For error messages about files already known not to be regular; a regular one would fall through
// to the last line.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

// Temporaries of a save are named ".NAME.ordwell-" and six random characters, beside the file.
std::string TemporaryPrefix(const std::string& name) { return "." + name + ".ordwell-"; }

// Makes the entries of a folder (a rename) durable.
void SyncFolder(const std::string& folder) {
  // A folder that cannot be opened is passed over: the rename has already happened and is not
  // reported as failed.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

// Writes data into the file itself, keeping its inode (and so its owner and its other names).
bool OverwriteInPlace(const std::string& path, const std::string& data) {
  // The path may have changed since it was examined: O_NOFOLLOW refuses a link at its end, and
  // O_NONBLOCK keeps a pipe from making open wait until fstat can refuse it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st {};
  // The file is cut after the write, not at open: 60 new bytes over 100 old ones replace the first
  // 60, then the rest goes.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && WriteAll(fd, data) &&
            ::ftruncate(fd, static_cast<off_t>(data.size())) == 0 && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Removes the temporaries that interrupted saves of name left in folder: our own regular files whose
// names are the prefix and six characters that mkstemp could have chosen.
void RemoveLeftoverTemporaries(const std::string& folder, const std::string& name) {
  const std::string prefix = TemporaryPrefix(name);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (dirent* entry = ::readdir(dir)) {
    const std::string candidate = entry->d_name;
    // For notes.txt the prefix has 19 characters, so only names of 25 pass.
    if (candidate.size() != prefix.size() + 6 || candidate.compare(0, prefix.size(), prefix) != 0) continue;
    if (!std::all_of(candidate.begin() + static_cast<std::ptrdiff_t>(prefix.size()), candidate.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }))
      continue;
    struct stat st {};
    const std::string full = folder + "/" + candidate;
    // lstat judges the entry itself, so a link with such a name is left alone.
    if (::lstat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(full.c_str());
  }
  ::closedir(dir);
}

}  // namespace

bool FileExists(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Missing also stands for an empty path, a dangling link and whatever else stat cannot reach.
FileKind KindOfFile(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return FileKind::Missing;
  if (S_ISREG(st.st_mode)) return FileKind::Regular;
  return S_ISDIR(st.st_mode) ? FileKind::Folder : FileKind::Other;
}

// Device and inode together identify a file, so hard links, or a link and its target, are the
// same. A path that cannot be examined equals nothing, not even itself.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool IsFullPath(const std::string& path) { return !path.empty() && path[0] == '/'; }

bool IsDirectory(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

// Creates the path from the top: "/a/b" tries "/a", then "/a/b". Searching from pos + 1 skips a
// leading slash, and npos makes the last round take the whole path.
bool MakeDirectories(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::size_t pos = 0;
  while (pos != std::string::npos) {
    pos = path.find('/', pos + 1);
    partial = path.substr(0, pos);
    if (partial.empty() || IsDirectory(partial)) continue;
    // EEXIST may mean that another process was quicker, or that a file is in the way; the final
    // IsDirectory tells which.
    if (::mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return IsDirectory(path);
}

void InputFile::Close() {
  if (handle_ >= 0) ::close(static_cast<int>(handle_));
  handle_ = -1;
}

// Examines the open descriptor, not the path, so the file that was checked is the one that is
// read. size is set only on success; after a refusal past open, the descriptor stays in handle_
// until Close.
bool InputFile::OpenNative(const std::string& path, const ReadRules& rules, std::uint64_t& size) {
  const auto fail = [&](const std::string& why) {
    result_.error = why;
    return false;
  };
  // O_NONBLOCK: opening a pipe must not wait for a writer; it is refused below like any non-file.
  const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (rules.ownFileOnly ? O_NOFOLLOW : 0);
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) {
    // Lets the caller tell an absent file from one that exists but cannot be opened.
    result_.missing = errno == ENOENT;
    if (errno == ELOOP && rules.ownFileOnly) return fail(path + " is a symbolic link");
    return fail("cannot open " + path + ": " + std::strerror(errno));
  }
  handle_ = fd;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail("cannot read " + path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(path + " is " + KindOf(st.st_mode) + ", not a regular file");
  if (rules.ownFileOnly && st.st_uid != ::geteuid()) return fail(path + " belongs to another user");
  size = static_cast<std::uint64_t>(st.st_size);
  return true;
}

// Returns the bytes read, possibly fewer than room, 0 at the end of the file, or -1 with the
// reason in why.
std::int64_t InputFile::ReadSome(char* data, std::size_t room, std::string& why) {
  for (;;) {
    const ssize_t n = ::read(static_cast<int>(handle_), data, room);
    if (n >= 0) return n;
    if (errno != EINTR) {
      why = std::strerror(errno);
      return -1;
    }
  }
}

// Messages name path, as the caller knows it, while the bytes go to target. Until the rename or
// the write in place the target is untouched, so an earlier failure costs only the temporary.
bool WriteFileAtomic(const std::string& path, const std::string& data, std::string* error) {
  // A link keeps pointing where it points: the new content goes to its target.
  std::string target = path;
  struct stat old {};
  if (::lstat(path.c_str(), &old) == 0 && S_ISLNK(old.st_mode)) {
    // realpath needs the link's target to exist, so a dangling link is refused instead of being
    // replaced by a file.
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) {
      SetError(error, "cannot follow the link " + path);
      return false;
    }
    target = resolved;
    std::free(resolved);
  }
  // From here old describes the target, no longer the link; the owner, mode and link count below
  // depend on it.
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    if (error) *error = path + " is " + KindOf(old.st_mode) + ", not a regular file";
    return false;
  }
  const std::string folder = FolderOf(target);
  const std::string name = target.substr(target.find_last_of('/') + 1);  // npos + 1 == 0
  // It must be in the target's own folder, since rename cannot cross file systems.
  std::string pattern = folder + "/" + TemporaryPrefix(name) + "XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemp(buffer.data());
  if (fd < 0) {
    SetError(error, "cannot create a file in " + folder);
    return false;
  }
  const std::string temporary(buffer.data());
  bool ok = WriteAll(fd, data);
  if (!ok) SetError(error, "cannot write " + path);
  // Flushed before the rename, or a crash could leave the target's name on content that never
  // reached the disk.
  if (ok && ::fsync(fd) != 0) {
    SetError(error, "cannot flush " + path);
    ok = false;
  }
  // The owner first: changing it may clear the set-id bits that the mode then restores.
  const bool keepsOwner =
      !exists || (old.st_uid == ::geteuid() && old.st_gid == ::getegid()) || ::fchown(fd, old.st_uid, old.st_gid) == 0;
  // mkstemp makes the file 0600; a new file gets what a plain open would give, 0644 with a umask
  // of 022.
  const mode_t mode = exists ? (old.st_mode & 07777) : (0666 & ~CurrentUmask());
  if (ok && ::fchmod(fd, mode) != 0) {
    SetError(error, "cannot set the permissions of " + path);
    ok = false;
  }
  if (::close(fd) != 0 && ok) {
    SetError(error, "cannot write " + path);
    ok = false;
  }
  // Renaming would give another user's file to us, or part the file from its other names.
  const bool inPlace = exists && (!keepsOwner || old.st_nlink > 1);
  if (ok && inPlace) {
    // Writing in place can stop halfway and spoil the target, so on failure the temporary, by then
    // the only whole copy, is kept and named in the error.
    if (!OverwriteInPlace(target, data)) {
      SetError(error, "cannot write " + path);
      if (error) *error += "; the new content is kept in " + temporary;
      return false;
    }
    ::unlink(temporary.c_str());
  } else if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    SetError(error, "cannot replace " + path);
    ok = false;
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  SyncFolder(folder);
  RemoveLeftoverTemporaries(folder, name);
  return true;
}

// Truncates at open and flushes nothing, so unlike WriteFileAtomic a failure can leave the file
// empty or partly written.
bool WriteFile(const std::string& path, const std::string& data, std::string* error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    SetError(error, "cannot create " + path);
    return false;
  }
  const bool written = WriteAll(fd, data);
  if (!written) SetError(error, "cannot write " + path);
  // Some file systems report a failed write only at close; an error already set is not
  // overwritten.
  if (::close(fd) != 0 && written) {
    SetError(error, "cannot write " + path);
    return false;
  }
  return written;
}

// access judges by the real user id, not the effective one.
bool CanAccess(const std::string& path, Access access) {
  const int flags = access == Access::Read ? R_OK : access == Access::Write ? W_OK : R_OK | W_OK;
  return ::access(path.c_str(), flags) == 0;
}

// Looks at the owner's write bit alone, whoever asks; a file that cannot be examined does not
// count as read-only.
bool IsReadOnly(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

bool MakeWritable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return false;
  return ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

// A rename needs write and search permission on the folder, whatever the file's own mode. If
// realpath fails, as for a file yet to be created, the path is taken as given.
bool CanReplace(const std::string& path) {
  char* resolved = ::realpath(path.c_str(), nullptr);
  const std::string target = resolved ? resolved : path;
  std::free(resolved);
  return ::access(FolderOf(target).c_str(), W_OK | X_OK) == 0;
}

// Names come unsorted, as readdir yields them. stat follows links, so a link to a file or folder
// is listed, while a dangling one is not. An unreadable folder gives an empty list.
std::vector<std::string> EntryNamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return names;
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    struct stat st {};
    if (::stat((base + name).c_str(), &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::optional<std::int64_t> ModificationTime(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  // Nanoseconds since the epoch: 2 s and 5 ns give 2000000005. The cast comes first so that the
  // product is computed in 64 bits.
  return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// The random characters go between prefix and suffix, as in /tmp/pageXXXXXX.txt. The empty file
// stays in place to reserve the name and is the caller's to remove; an empty result means failure.
std::string CreateUniqueFile(const std::string& folder, const std::string& prefix, const std::string& suffix) {
  std::string base = folder;
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pattern = base + prefix + "XXXXXX" + suffix;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkstemps(buffer.data(), static_cast<int>(suffix.size()));
  if (fd < 0) return {};
  ::close(fd);
  return buffer.data();
}

// Corrects one part at a time: if only /data/Maps exists, "/data/maps" becomes "/data/Maps". A
// part that exists as spelled is kept; otherwise the first entry equal but for case is taken. If
// one part has no match, the path comes back unchanged.
std::string ResolvePathCase(const std::string& path) {
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) == 0) return path;
  std::string resolved = path[0] == '/' ? "/" : "";
  std::size_t start = path[0] == '/' ? 1 : 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    const std::string part = path.substr(start, end - start);
    if (!part.empty()) {
      std::string candidate = resolved + part;
      if (::stat(candidate.c_str(), &st) != 0) {
        bool found = false;
        if (DIR* dir = ::opendir(resolved.empty() ? "." : resolved.c_str())) {
          while (dirent* entry = ::readdir(dir)) {
            if (::strcasecmp(entry->d_name, part.c_str()) == 0) {
              candidate = resolved + entry->d_name;
              found = true;
              break;
            }
          }
          ::closedir(dir);
        }
        if (!found) return path;
      }
      resolved = candidate;
      // Added only where a slash stood, so a trailing slash survives and none is invented.
      if (end < path.size()) resolved += '/';
    } else if (end < path.size() && !resolved.empty() && resolved.back() != '/') {
      resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
}

}  // namespace ordwell::platform
