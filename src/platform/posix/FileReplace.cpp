/*
 * Replaces a file with the content of another by way of temporaries in the target's folder, so
 * that the target's name leads to the old or the new content and never to a part.
 * ReplaceFileKeepingBackup stages the new content, moves a second name of the old file to the
 * backup path, and last renames the staged file over the target. A failure before that last rename
 * leaves the target as it was.
 */
#include "platform/FileReplace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/posix/Umask.h"

namespace ordwell::platform {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// A new empty file with a unique name beside target, hidden by its leading dot; -1 on failure.
int CreateSibling(const std::string& folder, const std::string& name, std::string& path) {
  // For /opt/app/tool the pattern is /opt/app/.tool.XXXXXX; mkostemp writes the chosen name into
  // the buffer.
  std::string pattern = folder + "/." + name + ".XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd >= 0) path = buffer.data();
  return fd;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    // A short write goes on with the rest; a count of 0 is a failure, or the loop might never end.
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// Copies the whole content of the file at from into to, then flushes it to disk.
bool CopyContent(const std::string& from, int to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::vector<char> buffer(1 << 16);
  bool ok = true;
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  // close may change errno, which the caller still needs for its message.
  const int saved = errno;
  ::close(in);
  errno = saved;
  return ok && ::fsync(to) == 0;
}

// With a umask of 022 an executable gets 0755 and another file 0644.
mode_t NewFileMode(bool executable) { return (executable ? 0777 : 0666) & ~CurrentUmask(); }

// A flushed copy of content under a unique name beside target; empty on failure (errno tells why).
std::string StageCopy(const std::string& content, const std::string& folder, const std::string& name, mode_t mode) {
  std::string staged;
  const int fd = CreateSibling(folder, name, staged);
  if (fd < 0) return {};
  // mkostemp creates the file with mode 0600, so the wanted mode has to be set here.
  bool ok = CopyContent(content, fd) && ::fchmod(fd, mode) == 0;
  const int saved = errno;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(staged.c_str());
    errno = saved;
    return {};
  }
  return staged;
}

// A second name for target's current content beside it: a hard link, or a copy where the file system
// has none.
std::string StageBackup(const std::string& target, const std::string& folder, const std::string& name, mode_t mode) {
  std::string staged;
  // This file only serves to find a free name: link refuses an existing one, so the file is
  // removed before the link is made.
  const int fd = CreateSibling(folder, name, staged);
  if (fd < 0) return {};
  ::close(fd);
  ::unlink(staged.c_str());
  if (::link(target.c_str(), staged.c_str()) == 0) return staged;
  return StageCopy(target, folder, name, mode);
}

}  // namespace

bool ReplaceFileKeepingBackup(const std::string& target, const std::string& source, const std::string& backup,
                              bool executable, std::string* error) {
  const auto slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string name = target.substr(slash + 1);  // npos + 1 == 0

  struct stat old {};
  const bool hadTarget = ::stat(target.c_str(), &old) == 0;
  if (hadTarget && !S_ISREG(old.st_mode)) {
    // Fail appends the text of errno, which the successful stat did not set.
    errno = EISDIR;
    return Fail(error, "cannot replace " + target);
  }
  // An existing target passes on its permission bits; executable matters only for a new file.
  const mode_t mode = hadTarget ? (old.st_mode & 07777) : NewFileMode(executable);

  const std::string staged = StageCopy(source, folder, name, mode);
  if (staged.empty()) return Fail(error, "cannot write the new " + target);
  if (hadTarget) {
    const std::string previous = StageBackup(target, folder, name, mode);
    // The rename replaces an earlier backup, and works only if backup lies on the same file system
    // as target.
    if (previous.empty() || ::rename(previous.c_str(), backup.c_str()) != 0) {
      const int saved = errno;
      if (!previous.empty()) ::unlink(previous.c_str());
      ::unlink(staged.c_str());
      errno = saved;
      return Fail(error, "cannot keep the previous " + target + " as " + backup);
    }
  }
  if (::rename(staged.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(staged.c_str());
    errno = saved;
    return Fail(error, "cannot replace " + target);
  }
  // The rename is durable once the folder itself is flushed. The source is removed only after
  // that, and neither step can turn the result into a failure.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  ::unlink(source.c_str());
  return true;
}

}  // namespace ordwell::platform
