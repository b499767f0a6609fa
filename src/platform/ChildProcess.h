#pragma once
// A program we start and watch: its end, its exit status, the lines it writes to standard error and,
// when asked, to standard output.
#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace ordwell::platform {

struct ChildOptions {
  std::string workingFolder;         // empty: ours
  bool higherPriority = false;       // best effort; normal priority when the system refuses
  bool captureErrorOutput = false;   // standard error through a pipe, read with ReadErrorLines
  bool outputToErrorStream = false;  // its standard output goes where its standard error goes
  bool captureOutput = false;        // standard output through a pipe of its own, read with ReadOutputLines
};

class ChildProcess {
 public:
  ChildProcess();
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
  // Waits at most wait for the program to end, waking at once when it does rather than at the end of
  // a sleep. True when it has ended.
  bool WaitForEnd(std::chrono::milliseconds wait);
  // Stops it and whatever it started in its process group (its job, on Windows), at once.
  void Terminate();

  // The complete lines written to standard error since the last call, without their line ends;
  // once the program has ended also an unfinished last line.
  std::vector<std::string> ReadErrorLines();
  // The same for standard output, when it was captured.
  std::vector<std::string> ReadOutputLines();

  // After the end: the exit code, or what ended it abnormally (0 when it exited by itself): the signal,
  // or on Windows the exception code of a crash (0xC0000005 ...).
  int exitCode() const { return exitCode_; }
  int endSignal() const { return endSignal_; }

 private:
  struct Native;  // the system's handles of the program and of the pipes from it
  std::unique_ptr<Native> native_;
  bool running_ = false;
  int exitCode_ = 0;
  int endSignal_ = 0;
  std::string pendingError_;  // what was read of an unfinished line
  std::string pendingOutput_;
};

// "signal 11 (Segmentation fault)", or on Windows "exception 0xC0000005 (access violation)".
std::string DescribeSignal(int signal);

// Splits complete lines off pending (line ends removed, a CR before the LF too); with flush, or when
// pending has grown to a line no reader would wait for, the rest is a line of its own.
std::vector<std::string> TakeLines(std::string& pending, bool flush);

}  // namespace ordwell::platform
