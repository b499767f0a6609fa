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
constexpr std::size_t kLongestLine = 64 * 1024;

// A pipe whose ends we do not pass on to other programs; both ends -1 when it is not wanted.
bool OpenPipe(bool wanted, int (&ends)[2], std::string* error) {
  if (!wanted || ::pipe2(ends, O_CLOEXEC) == 0) return true;
  if (error) *error = std::string("cannot create a pipe: ") + std::strerror(errno);
  return false;
}

void CloseEnd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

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
  ClosePipes();
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options,
                         std::string* error) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  int errorEnds[2] = {-1, -1};
  int outputEnds[2] = {-1, -1};
  if (!OpenPipe(options.captureErrorOutput, errorEnds, error)) return false;
  if (!OpenPipe(options.captureOutput, outputEnds, error)) {
    CloseEnd(errorEnds[0]);
    CloseEnd(errorEnds[1]);
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!options.workingFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str());
  if (options.captureErrorOutput) posix_spawn_file_actions_adddup2(&actions, errorEnds[1], STDERR_FILENO);
  if (options.captureOutput)
    posix_spawn_file_actions_adddup2(&actions, outputEnds[1], STDOUT_FILENO);
  else if (options.outputToErrorStream)
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  posix_spawnattr_t attributes;
  PrepareAttributes(attributes);

  pid_t pid = -1;
  const int rc = ::posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  CloseEnd(errorEnds[1]);
  CloseEnd(outputEnds[1]);
  if (rc != 0) {
    CloseEnd(errorEnds[0]);
    CloseEnd(outputEnds[0]);
    if (error) *error = std::strerror(rc);
    return false;
  }
  for (auto [pipe, fd] : {std::pair{&errorPipe_, errorEnds[0]}, std::pair{&outputPipe_, outputEnds[0]}}) {
    pipe->fd = fd;
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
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

std::vector<std::string> ChildProcess::ReadErrorLines() { return ReadLines(errorPipe_); }

std::vector<std::string> ChildProcess::ReadOutputLines() { return ReadLines(outputPipe_); }

std::vector<std::string> ChildProcess::ReadLines(LinePipe& pipe) {
  std::vector<std::string> lines;
  if (pipe.fd < 0) return lines;
  const bool ended = !IsRunning();
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(pipe.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    pipe.pending.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t start = 0;
  for (std::size_t newline; (newline = pipe.pending.find('\n', start)) != std::string::npos; start = newline + 1) {
    std::string line = pipe.pending.substr(start, newline - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
  }
  pipe.pending.erase(0, start);
  if ((ended && !pipe.pending.empty()) || pipe.pending.size() >= kLongestLine) {
    lines.push_back(std::move(pipe.pending));
    pipe.pending.clear();
  }
  return lines;
}

void ChildProcess::ClosePipes() {
  CloseEnd(errorPipe_.fd);
  CloseEnd(outputPipe_.fd);
}

std::string DescribeSignal(int signal) {
  const char* name = ::strsignal(signal);
  return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
}

}  // namespace ordwell::platform
