#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace ordwell::platform {
namespace {

// A program that writes endlessly without a line break still gets its text delivered in pieces.
constexpr std::size_t kLongestErrorLine = 64 * 1024;

void RaisePriority(pid_t pid) {
  errno = 0;
  const int ours = ::getpriority(PRIO_PROCESS, 0);
  if (errno == 0) ::setpriority(PRIO_PROCESS, static_cast<id_t>(pid), ours - 1);
}

// Spawn attributes: its own process group (so Terminate reaches what it starts), default signal
// handling and no blocked signals whatever we have set up for ourselves.
void PrepareAttributes(posix_spawnattr_t& attributes) {
  posix_spawnattr_init(&attributes);
  sigset_t all, none;
  sigfillset(&all);
  sigemptyset(&none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

}  // namespace

ChildProcess::~ChildProcess() {
  IsRunning();  // reaps it when it has ended
  CloseErrorPipe();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options,
                         std::string* error) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int pipeEnds[2] = {-1, -1};
  if (options.captureErrorOutput && ::pipe2(pipeEnds, O_CLOEXEC) != 0) {
    if (error) *error = std::string("cannot create a pipe: ") + std::strerror(errno);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
  if (options.captureErrorOutput) posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  if (options.outputToErrorStream) posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  PrepareAttributes(attributes);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (options.captureErrorOutput) ::close(pipeEnds[1]);
  if (rc != 0) {
    if (options.captureErrorOutput) ::close(pipeEnds[0]);
    if (error) *error = std::strerror(rc);
    return false;
  }
  if (options.captureErrorOutput) {
    errorPipe_ = pipeEnds[0];
    ::fcntl(errorPipe_, F_SETFL, ::fcntl(errorPipe_, F_GETFL) | O_NONBLOCK);
  }
  if (options.higherPriority) RaisePriority(pid);
  pid_ = pid;
  running_ = true;
  return true;
}

bool ChildProcess::IsRunning() {
  if (!running_) return false;
  int status = 0;
  pid_t done = 0;
  do {
    done = ::waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return true;
  running_ = false;
  if (done == pid_) {
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    endSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return false;
}

void ChildProcess::Terminate() {
  if (!IsRunning()) return;
  ::kill(-pid_, SIGKILL);
  ::kill(pid_, SIGKILL);  // in case it left its group
  int status = 0;
  while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  running_ = false;
  exitCode_ = 0;
  endSignal_ = SIGKILL;
}

std::vector<std::string> ChildProcess::ReadErrorLines() {
  std::vector<std::string> lines;
  if (errorPipe_ < 0) return lines;
  const bool ended = !IsRunning();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(errorPipe_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pendingError_.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t start = 0;
  for (std::size_t newline; (newline = pendingError_.find('\n', start)) != std::string::npos; start = newline + 1) {
    std::string line = pendingError_.substr(start, newline - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  pendingError_.erase(0, start);
  if ((ended && !pendingError_.empty()) || pendingError_.size() >= kLongestErrorLine) {
    lines.push_back(std::move(pendingError_));
    pendingError_.clear();
  }
  return lines;
}

void ChildProcess::CloseErrorPipe() {
  if (errorPipe_ >= 0) ::close(errorPipe_);
  errorPipe_ = -1;
}

std::string DescribeSignal(int signal) {
  const char* name = ::strsignal(signal);
  return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
}

}  // namespace ordwell::platform
