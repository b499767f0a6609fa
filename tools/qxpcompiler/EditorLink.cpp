#include "EditorLink.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace qxpc {
namespace {

constexpr std::size_t kMemorySize = 256;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// "-<instance>" when the editor runs as a named instance (only a short name of letters, digits, '-', '_').
std::string InstanceSuffix() {
  const std::string instance = Environment("QXPRO_EDITOR_INSTANCE");
  if (instance.empty() || instance.size() > 32) return {};
  for (const char c : instance)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return {};
  return "-" + instance;
}

std::string MemoryName() { return "/QXPROEDITORMESSAGE-" + std::to_string(::getuid()) + InstanceSuffix(); }

// The editor binds its socket in the runtime folder only when that folder is ours and closed to
// others (else another user could bind the name first); we look for it by the same rule.
bool IsUsableFolder(const std::string& path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
         (st.st_mode & (S_IWGRP | S_IWOTH)) == 0 && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// The editor starts us in its per-user temporary folder.
std::string TempFolder() {
  char folder[4096];
  return ::getcwd(folder, sizeof folder) ? std::string(folder) + "/" : std::string("./");
}

std::string SocketPath() {
  std::string folder = Environment("XDG_RUNTIME_DIR");
  if (!IsUsableFolder(folder)) folder = TempFolder();
  if (folder.back() != '/') folder += '/';
  return folder + "TQXPROEDITOR" + InstanceSuffix();
}

void Notify() {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string path = SocketPath();
  if (path.size() >= sizeof address.sun_path) return;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::sendto(fd, "", 0, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);  // no editor: no one to tell
  ::close(fd);
}

// The installation folder: we are its Compiler/QXPCompiler.exe.
std::string InstallFolder() {
  char self[4096];
  const ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (n <= 0) return {};
  std::string path(self, static_cast<std::size_t>(n));
  for (int up = 0; up < 2; ++up) path = path.substr(0, path.find_last_of('/'));
  return path + "/";
}

// The report is created afresh and exclusively, so a file or link that someone planted under its
// name is never written through. One of ours left behind is replaced; another user's is not.
bool WriteReport(const std::string& folder, const std::string& text) {
  ::mkdir(folder.c_str(), 0755);
  const std::string path = folder + "ErrorReport.txt";
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && st.st_uid == ::geteuid() && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const ssize_t written = ::write(fd, text.data(), text.size());
  return (::close(fd) == 0) && written == static_cast<ssize_t>(text.size());
}

// Our own block: created exclusively, or one of ours that is still there. A block that another user
// created under our name is not used (the editor would not read it either).
int OpenOwnMemory(const std::string& name) {
  int fd = ::shm_open(name.c_str(), O_CREAT | O_EXCL | O_RDWR | O_CLOEXEC, 0600);
  if (fd >= 0 || errno != EEXIST) return fd;
  fd = ::shm_open(name.c_str(), O_RDWR | O_CLOEXEC, 0);
  struct stat st {};
  if (fd >= 0 && (::fstat(fd, &st) != 0 || st.st_uid != ::geteuid())) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

EditorLink::EditorLink() {
  const int fd = OpenOwnMemory(MemoryName());
  if (fd < 0) return;
  if (::ftruncate(fd, kMemorySize) == 0) {
    void* memory = ::mmap(nullptr, kMemorySize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory != MAP_FAILED) memory_ = static_cast<char*>(memory);
  }
  ::close(fd);
  Status(0);
}

// The block stays: the editor reads the message after our notification, maybe after we have ended,
// and removes it itself.
EditorLink::~EditorLink() {
  if (memory_) ::munmap(memory_, kMemorySize);
}

void EditorLink::Status(int value) {
  if (memory_) std::memcpy(memory_, &value, sizeof value);
}

void EditorLink::Message(const std::string& text) {
  if (memory_) {
    const std::size_t length = std::min(text.size(), kMemorySize - 1);
    std::memcpy(memory_, text.data(), length);
    memory_[length] = '\0';
  }
  Notify();
}

void WriteErrorReport(const std::string& source, const std::string& mainError, const std::string& detail) {
  const std::string text = "Ordwell stand-in compiler\r\nCompiling " + source + "\r\n" + mainError + "\r\n" +
                           (detail.empty() ? "" : detail + "\r\n") + "Compilation stopped at the first error.\r\n";
  if (!WriteReport(InstallFolder() + "TEMP/", text)) WriteReport(TempFolder() + "Qubrix Professional TEMP/", text);
}

}  // namespace qxpc
