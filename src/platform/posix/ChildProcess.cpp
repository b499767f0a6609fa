/*
 * Starts a program with posix_spawn, follows it without blocking and collects its output through
 * pipes. Start creates the pipes and, once the spawn has succeeded, the Native record that owns
 * the read ends. The other methods learn the program's state through IsRunning, which reaps it and
 * stores its exit code or signal. Text read from a pipe gathers in a pending string until
 * TakeLines can split off whole lines.
 */
#include "platform/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace ordwell::platform {

struct ChildProcess::Native {
  pid_t pid = -1;
  int errorPipe = -1;  // read ends, non-blocking
  int outputPipe = -1;
  int endSignal = -1;  // readable once the program has ended, where the system offers one

  ~Native() {
    for (int fd : {errorPipe, outputPipe, endSignal})
      if (fd >= 0) ::close(fd);
  }
};

namespace {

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
  // getpriority may return -1 as a real value, so only errno tells a failure. A lower number means
  // a higher priority: from 0 the child goes to -1. The system may refuse this, and the child then
  // keeps its priority.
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
  // Group 0 makes the child the leader of a new group whose id is its own pid, which Terminate
  // relies on.
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
}

// Appends what can be read now from a non-blocking pipe.
void Drain(int fd, std::string& pending) {
  if (fd < 0) return;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    // Stops at the end of the pipe (0) and also when it is merely empty for now, which a
    // non-blocking read reports as an error.
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
  }
}

// A descriptor that becomes readable when the child pid ends, or -1 where the system has none.
int EndSignalOf(pid_t pid) {
#if defined(SYS_pidfd_open)
  const long fd = ::syscall(SYS_pidfd_open, pid, 0);
  if (fd >= 0) {
    ::fcntl(static_cast<int>(fd), F_SETFD, FD_CLOEXEC);
    return static_cast<int>(fd);
  }
#endif
  return -1;
}

}  // namespace

ChildProcess::ChildProcess() = default;

ChildProcess::~ChildProcess() {
  IsRunning();  // reaps it when it has ended
}

bool ChildProcess::Start(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options,
                         std::string* error) {
  // The pointers refer to the strings of program and args, which outlive the spawn; the list must
  // end with a null pointer.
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
  // The duplicate made in the child loses the close-on-exec flag, so the program keeps its
  // standard stream while the original pipe ends close.
  if (options.captureErrorOutput) posix_spawn_file_actions_adddup2(&actions, errorEnds[1], STDERR_FILENO);
  // The actions run in the order added: stderr is already redirected, so outputToErrorStream sends
  // stdout into the error pipe too when that is captured.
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
  // The child has its own copies of the write ends; while ours stayed open, the pipes would never
  // report their end.
  CloseEnd(errorEnds[1]);
  CloseEnd(outputEnds[1]);
  // posix_spawn returns the error number itself, so rc is described here and not errno.
  if (rc != 0) {
    CloseEnd(errorEnds[0]);
    CloseEnd(outputEnds[0]);
    if (error) *error = std::strerror(rc);
    return false;
  }
  native_ = std::make_unique<Native>();
  native_->errorPipe = errorEnds[0];
  native_->outputPipe = outputEnds[0];
  // Only our read ends become non-blocking; the program's writes still block when a pipe is full.
  for (int fd : {errorEnds[0], outputEnds[0]})
    if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
  if (options.higherPriority) RaisePriority(pid);
  native_->pid = pid;
  native_->endSignal = EndSignalOf(pid);
  running_ = true;
  return true;
}

bool ChildProcess::IsRunning() {
  if (!running_) return false;
  int status = 0;
  pid_t done = 0;
  do {
    done = ::waitpid(native_->pid, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  // 0 means the child is still running. An error other than an interruption counts as ended, and
  // the exit code and signal then stay as they were.
  if (done == 0) return true;
  running_ = false;
  if (done == native_->pid) {
    // One of the two values is 0: a program that exits with 3 gives 3 and 0, one ended by signal 9
    // gives 0 and 9.
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    endSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
  }
  return false;
}

bool ChildProcess::WaitForEnd(std::chrono::milliseconds wait) {
  if (!IsRunning()) return true;
  // The descriptor wakes us as soon as the program ends; without it the whole wait is slept
  // through.
  if (native_->endSignal >= 0) {
    pollfd watched{native_->endSignal, POLLIN, 0};
    ::poll(&watched, 1, static_cast<int>(wait.count()));  // an interruption only ends the wait early
  } else {
    std::this_thread::sleep_for(wait);
  }
  return !IsRunning();
}

void ChildProcess::Terminate() {
  // A child not yet reaped keeps its pid, so the signals below cannot hit an unrelated process
  // that was given the same number.
  if (!IsRunning()) return;
  ::kill(-native_->pid, SIGKILL);
  ::kill(native_->pid, SIGKILL);  // in case it left its group
  int status = 0;
  // Waits without WNOHANG so that the killed child is reaped before this returns.
  while (::waitpid(native_->pid, &status, 0) < 0 && errno == EINTR) {
  }
  running_ = false;
  exitCode_ = 0;
  endSignal_ = SIGKILL;
}

std::vector<std::string> ChildProcess::ReadErrorLines() {
  if (!native_ || native_->errorPipe < 0) return {};
  // The state is taken before draining: what the program wrote before it ended is then in the pipe
  // and read below. Asked afterwards, text written in between could be missed by the last read.
  // With "abc\nde" pending, "abc" comes at once and "de" only when the program has ended.
  const bool ended = !IsRunning();
  Drain(native_->errorPipe, pendingError_);
  return TakeLines(pendingError_, ended);
}

std::vector<std::string> ChildProcess::ReadOutputLines() {
  if (!native_ || native_->outputPipe < 0) return {};
  // Same order as in ReadErrorLines, with a pending string of its own so that the two streams
  // never mix.
  const bool ended = !IsRunning();
  Drain(native_->outputPipe, pendingOutput_);
  return TakeLines(pendingOutput_, ended);
}

std::string DescribeSignal(int signal) {
  const char* name = ::strsignal(signal);
  return "signal " + std::to_string(signal) + (name ? std::string(" (") + name + ")" : std::string());
}

}  // namespace ordwell::platform
