/*
 * Gives the core tests what they need of a POSIX system: environment changes, shared memory,
 * special files, ownership and a limit on file size. The scoped classes change state of the whole
 * process and undo it in their destructors, so objects for the same variable or limit must end in
 * the reverse order of their creation.
 */
#include "core/support/SystemSupport.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/SharedMemory.h"

namespace ordwell::test {
namespace {

// The traditional id of the unprivileged user "nobody" (and of its group).
constexpr uid_t kNobody = 65534;

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  // The old value is copied before the change, because setenv may invalidate the pointer getenv
  // gave. A variable that was not set leaves saved_ without a value, and the destructor removes it
  // again instead of setting it to an empty text.
  if (const char* before = std::getenv(name_.c_str())) saved_ = before;
  if (value)
    ::setenv(name_.c_str(), value->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

ScopedEnvironment::~ScopedEnvironment() {
  if (saved_)
    ::setenv(name_.c_str(), saved_->c_str(), 1);
  else
    ::unsetenv(name_.c_str());
}

int ProcessId() { return static_cast<int>(::getpid()); }

SharedMemoryWriter::SharedMemoryWriter(const std::string& name, const std::string& bytes) : name_(name) {
  // O_TRUNC empties a block left under this name, so a shorter text is not followed by old bytes.
  // The write then grows the block to its size.
  const int fd = ::shm_open(name_.c_str(), O_CREAT | O_RDWR | O_TRUNC, 0600);
  EXPECT_GE(fd, 0);
  EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// The block outlives its closed descriptor and even the process, so its name has to be removed
// explicitly.
SharedMemoryWriter::~SharedMemoryWriter() { platform::RemoveOwnSharedMemory(name_); }

std::vector<SpecialFile> PlantSpecialFiles(const std::string& folder) {
  const std::string pipe = folder + "Pipe.qxa";  // no writer: a blocking open would wait for ever
  EXPECT_TRUE(PlantPipe(pipe));
  return {{pipe, "a pipe"}, {"/dev/zero", "a device"}};
}

bool PlantLink(const std::string& target, const std::string& link) {
  return ::symlink(target.c_str(), link.c_str()) == 0;
}

bool PlantPipe(const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0; }

bool EntryExists(const std::string& path) {
  struct stat st {};
  // lstat looks at the link itself, so a link whose target is gone still counts as an entry.
  return ::lstat(path.c_str(), &st) == 0;
}

bool GiveToAnotherUser(const std::string& path) {
  // Giving a file away usually takes root's rights, so chown is not even tried for another user.
  return ::geteuid() == 0 && ::chown(path.c_str(), kNobody, kNobody) == 0;
}

void MakeReadOnly(const std::string& path) { EXPECT_EQ(::chmod(path.c_str(), 0444), 0); }

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  saved_ = limit.rlim_cur;
  previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);  // a failing write, not the end of the tests
  // Only the soft limit is lowered. The hard limit stays as it was, which lets the destructor
  // raise the soft one again without special rights.
  limit.rlim_cur = bytes;
  active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  struct rlimit limit {};
  if (active_ && ::getrlimit(RLIMIT_FSIZE, &limit) == 0) {
    limit.rlim_cur = saved_;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  if (previousHandler_) ::signal(SIGXFSZ, previousHandler_);
}

}  // namespace ordwell::test
