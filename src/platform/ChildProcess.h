#pragma once
// A program we start and watch: its end, its exit status, the lines it writes to standard error and,
// when asked, to standard output.
#include <string>
#include <sys/types.h>
#include <vector>

namespace ordwell::platform {

struct ChildOptions {
  std::string workingFolder;          // empty: ours
  bool higherPriority = false;        // best effort; normal priority when the system refuses
  bool captureErrorOutput = false;    // standard error through a pipe, read with ReadErrorLines
  bool outputToErrorStream = false;   // its standard output goes where its standard error goes
  bool captureOutput = false;         // standard output through a pipe of its own, read with ReadOutputLines
};

class ChildProcess {
 public:
  ChildProcess() = default;
  // Leaves a program that still runs alone: it is the user's and may outlive us. Its standard error
  // is no longer read then, so what it writes there afterwards ends it as a closed pipe does.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts program with args (no shell is involved). On failure, error says why.
  bool Start(const std::string& program, const std::vector<std::string>& args, const ChildOptions& options,
             std::string* error = nullptr);

  // True while it runs; notices its end without blocking.
  bool IsRunning();
  // Stops it and whatever it started in its process group, at once.
  void Terminate();

  // The complete lines written to standard error since the last call, without their line ends;
  // once the program has ended also an unfinished last line.
  std::vector<std::string> ReadErrorLines();
  // The same for standard output, when it was captured.
  std::vector<std::string> ReadOutputLines();

  // After the end: the exit code, or the signal that ended it (0 when it exited by itself).
  int exitCode() const { return exitCode_; }
  int endSignal() const { return endSignal_; }

 private:
  // The read end of a pipe from the program, and what was read of an unfinished line.
  struct LinePipe {
    int fd = -1;
    std::string pending;
  };
  std::vector<std::string> ReadLines(LinePipe& pipe);
  void ClosePipes();
  pid_t pid_ = -1;
  bool running_ = false;
  int exitCode_ = 0;
  int endSignal_ = 0;
  LinePipe errorPipe_;
  LinePipe outputPipe_;
};

// "signal 11 (Segmentation fault)"
std::string DescribeSignal(int signal);

}  // namespace ordwell::platform
