/*
 * Reaches the editor and the disk through POSIX calls. Progress goes to the editor by two
 * channels: a shared memory block holds the data and an empty datagram on a local socket says that
 * it is there, so the block must be filled before NotifyEditor is called. A program file is built
 * under a temporary name by CreateSibling and takes its final name in CommitSibling. Failures come
 * back as null, false or an unchanged name, and LastError reads errno, so it must be asked before
 * another call overwrites it.
 */
#include "System.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace qxpc {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The editor binds its socket in the runtime folder only when that folder is ours and closed to
// others (else another user could bind the name first); we look for it by the same rule.
bool IsUsableFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// With a usable /run/user/1000 and the suffix 7 this gives /run/user/1000/TQXPROEDITOR7.
std::string SocketPath(const std::string& suffix) {
  std::string folder = Environment("XDG_RUNTIME_DIR");
  if (!IsUsableFolder(folder)) folder = WorkingFolder();  // the editor starts us in its temporary folder
  if (folder.back() != '/') folder += '/';
  return folder + "TQXPROEDITOR" + suffix;
}

// Our own block: created exclusively, or one of ours that is still there. A block that another user
// created under our name is not used (the editor would not read it either).
int OpenOwnMemory(const std::string& name) {
  int fd = ::shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || errno != EEXIST) return fd;
  fd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
  struct stat st {};
  // The owner is checked on the open descriptor, not by name, so the block checked is the block
  // that gets mapped.
  if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::filesystem::path NativePath(const std::string& path) { return path; }

std::string OwnExecutable() {
  char self[4096];
  // readlink writes no terminating null, so the string is built from the returned length.
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  return n > 0 ? std::string(self, static_cast<std::size_t>(n)) : std::string();
}

std::string WorkingFolder() {
  char folder[4096];
  return ::getcwd(folder, sizeof folder) ? std::string(folder) + "/" : std::string("./");
}

std::string LastError() { return std::strerror(errno); }

char* OpenEditorMemory(const std::string& suffix, std::size_t size) {
  const int fd = OpenOwnMemory("/QXPROEDITORMESSAGE-" + std::to_string(::getuid()) + suffix);
  if (fd < 0) return nullptr;
  void* memory = MAP_FAILED;
  // A new block has size zero and must grow before use, as touching pages past its end raises
  // SIGBUS. The mapping outlives the descriptor.
  if (::ftruncate(fd, static_cast<off_t>(size)) == 0)
    memory = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  ::close(fd);
  return memory == MAP_FAILED ? nullptr : static_cast<char*>(memory);
}

void NotifyEditor(const std::string& suffix) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = SocketPath(suffix);
  // The terminating null must fit too, so a path as long as sun_path is already too long and
  // nothing is sent.
  if (path.size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::sendto(fd, "", 0, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);  // no editor: no one to tell
  ::close(fd);
}

bool WriteNewFile(const std::string& folder, const std::string& name, const std::string& text) {
  ::mkdir(folder.c_str(), 0755);
  const std::string path = folder + name;
  struct stat st {};
  // lstat looks at a link itself, so a link of ours is removed and its target is left alone.
  // Whatever remains at the name makes the O_EXCL open below fail.
  if (::lstat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid() && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const ssize_t written = ::write(fd, text.data(), text.size());
  return (::close(fd) == 0) && written == static_cast<ssize_t>(text.size());
}

std::FILE* CreateSibling(const std::string& path, std::string& temporary) {
  std::string pattern = path + ".XXXXXX";
  // mkstemp writes the unique name over the six X in place, so pattern holds the real name from
  // here on.
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    ::unlink(pattern.c_str());
    return nullptr;
  }
  temporary = pattern;
  return file;
}

bool CommitSibling(const std::string& temporary, const std::string& path) {
  // mkstemp creates the file with mode 0600, hence the chmod before the rename. Both names share a
  // folder, so the rename replaces path in one step.
  return ::chmod(temporary.c_str(), 0755) == 0 && std::rename(temporary.c_str(), path.c_str()) == 0;
}

void RunAndWait(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    // execv returns only on failure; the child must then leave at once and not go on in the
    // parent's code.
    if (::chdir(folder.c_str()) == 0) ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  // A wait broken by a signal is repeated. When fork failed, pid is -1, which waitpid would take
  // as any child.
  while (pid > 0 && ::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
}

std::string FindIgnoringCase(const std::string& name) {
  if (std::ifstream(name)) return name;
  DIR* dir = ::opendir(".");
  if (!dir) return name;
  std::string found = name;
  while (dirent* entry = ::readdir(dir))
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) found = entry->d_name;
  ::closedir(dir);
  // Without a match the name comes back unchanged, and opening it fails at the caller.
  return found;
}

}  // namespace qxpc
