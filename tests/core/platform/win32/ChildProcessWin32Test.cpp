/*
 * Runs the helper program ordwell_test_child.exe through ChildProcess and compares what comes
 * back: arguments, output lines, exit codes, crash codes and the end of grandchildren. The
 * helper's first argument selects what it does. Since a child runs alongside the test, the tests
 * poll it every 5 milliseconds until it has ended or has left its sign.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <thread>

#include "core/support/TestSupport.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell::platform {
namespace {

using test::ErrorLinesUntilEnd;
using test::ScratchFolder;

// Built beside the tests: see TestChild.cpp.
std::string TestChild() { return ProgramDirectory() + "ordwell_test_child.exe"; }

// The tests join paths with '/', but Windows reports a working folder with '\\'.
std::string WindowsForm(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

TEST(ChildProcessWin32, ArgumentsReachTheProgramAsTheyWereGiven) {
  ScratchFolder folder;
  // Each argument strains the quoting of the single command line that Windows passes on. In
  // "C:\\with space\\" the space calls for quotes, and the final backslash must then be doubled or
  // it would escape the closing quote.
  const std::vector<std::string> args{"two words", "a\"quote", "trailing\\", "C:\\with space\\", "", "plain"};
  std::vector<std::string> all{"report"};
  all.insert(all.end(), args.begin(), args.end());
  const struct {
    bool higherPriority;
    const char* priorityClass;
  } cases[] = {{false, "32"}, {true, "32768"}};  // NORMAL_, ABOVE_NORMAL_PRIORITY_CLASS
  for (const auto& c : cases) {
    ChildProcess child;
    ASSERT_TRUE(child.Start(TestChild(), all, {folder.path(), c.higherPriority, true}));
    // The child reports its folder without a final separator, so "C:/T/x/" is expected as
    // "C:\\T\\x".
    std::vector<std::string> expected{WindowsForm(folder.path().substr(0, folder.path().size() - 1)), c.priorityClass};
    expected.insert(expected.end(), args.begin(), args.end());
    // The child's last text has no line end and must still arrive as a line.
    expected.push_back("no line end");
    EXPECT_EQ(ErrorLinesUntilEnd(child), expected);
    EXPECT_EQ(child.exitCode(), 0);
  }
}

TEST(ChildProcessWin32, OutputReadApartFromErrorsOrWithThem) {
  const struct {
    bool captureOutput;
    // Read together, the order is that of writing: the child flushes "out1" before it writes
    // "err", and "out2" leaves its buffer only at its exit.
    std::vector<std::string> output, errors;
  } cases[] = {{true, {"out1", "out2"}, {"err"}}, {false, {}, {"out1", "err", "out2"}}};
  for (const auto& c : cases) {
    ChildOptions options;
    options.captureErrorOutput = true;
    options.captureOutput = c.captureOutput;
    options.outputToErrorStream = !c.captureOutput;
    ChildProcess child;
    ASSERT_TRUE(child.Start(TestChild(), {"streams"}, options));
    std::vector<std::string> output, errors;
    for (bool running = true; running;) {
      // Asked before reading, so one more round of reading follows the child's end and picks up
      // its last lines.
      running = child.IsRunning();
      for (auto& line : child.ReadOutputLines()) output.push_back(line);
      for (auto& line : child.ReadErrorLines()) errors.push_back(line);
      if (running) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(output, c.output);
    EXPECT_EQ(errors, c.errors);
  }
}

TEST(ChildProcessWin32, ExitCodesCrashesAndMissingPrograms) {
  ChildProcess exiting;
  ASSERT_TRUE(exiting.Start(TestChild(), {"exit", "7"}, {}));
  while (exiting.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(exiting.exitCode(), 7);
  EXPECT_EQ(exiting.endSignal(), 0);

  ChildProcess crashing;
  ASSERT_TRUE(crashing.Start(TestChild(), {"crash"}, {}));
  while (crashing.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The code has its highest bit set and is negative as a signed int, so both sides are compared
  // as DWORD.
  EXPECT_EQ(static_cast<DWORD>(crashing.endSignal()), static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
  EXPECT_EQ(DescribeSignal(crashing.endSignal()), "exception 0xC0000005 (access violation)");

  ScratchFolder folder;
  ChildProcess missing;
  std::string error;
  EXPECT_FALSE(missing.Start(folder.path() + "none.exe", {}, {}, &error));
  EXPECT_FALSE(error.empty());
}

TEST(ChildProcessWin32, TerminateStopsWhatItStartedToo) {
  ScratchFolder folder;
  ChildProcess child;
  ASSERT_TRUE(child.Start(TestChild(), {"grandchild", folder.path() + "pid"}, {}));
  while (folder.Read("pid").empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // Opened before the termination: the handle keeps the process object, so its id cannot pass to
  // another process before the wait.
  const HANDLE grandchild = ::OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(std::stoul(folder.Read("pid"))));
  child.Terminate();
  EXPECT_FALSE(child.IsRunning());
  if (grandchild) {  // else it has already gone
    EXPECT_EQ(::WaitForSingleObject(grandchild, INFINITE), WAIT_OBJECT_0);
    ::CloseHandle(grandchild);
  }
}

}  // namespace
}  // namespace ordwell::platform
