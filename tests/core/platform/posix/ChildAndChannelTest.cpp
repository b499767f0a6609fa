/*
 * Tests notification sockets and child processes with real sockets and /bin/sh commands. A
 * receiver is bound to a path, Send puts datagrams there and Drain counts them. Children are
 * started with small scripts and then polled until they end, after which their lines, exit code or
 * signal are compared.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "core/support/TestSupport.h"
#include "platform/ChildProcess.h"
#include "platform/Files.h"
#include "platform/Notifications.h"

namespace ordwell::platform {
namespace {

using test::ErrorLinesUntilEnd;
using test::ScratchFolder;

// Sends one datagram from a socket of its own. The result is not looked at, so a send that fails
// shows as a lower count from Drain.
void Send(const std::string& path) {
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  sendto(fd, "x", 1, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
  close(fd);
}

TEST(Notifications, OneReceiverPerPathAndLeftoversAreReplaced) {
  ScratchFolder folder;
  const std::string path = folder.path() + "TQXPROEDITOR";
  {
    NotificationReceiver first;
    ASSERT_TRUE(first.Bind(path));
    Send(path);
    Send(path);
    // Drain takes all that is waiting and returns the number of datagrams; the second call finds
    // nothing and returns at once.
    EXPECT_EQ(first.Drain(), 2);
    EXPECT_EQ(first.Drain(), 0);
    NotificationReceiver second;
    std::string error;
    // The first receiver is still alive here, so the path is taken.
    EXPECT_FALSE(second.Bind(path, &error));
    EXPECT_EQ(error, "another program already receives at " + path);
  }
  // The end of the block destroyed the receivers, and the socket file went with them.
  EXPECT_FALSE(FileExists(path));

  // A socket file whose program ended without removing it.
  const int fd = socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, path.c_str());
  ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // Closing a Unix socket leaves its file in the folder. Bind must tell such a leftover from the
  // path of a live receiver and take its place.
  close(fd);
  NotificationReceiver third;
  EXPECT_TRUE(third.Bind(path));
}

TEST(ChildProcess, ErrorLinesExitStatusAndFolder) {
  ScratchFolder folder;
  ChildProcess child;
  ASSERT_TRUE(child.Start("/bin/sh", {"-c", "pwd >&2; printf 'a\\r\\nb' >&2; exit 7"}, {folder.path(), false, true}));
  // pwd prints the folder without the slash at its end, hence the substr. CR LF counts as one line
  // break, and "b" arrives although no line break follows it.
  EXPECT_EQ(ErrorLinesUntilEnd(child),
            (std::vector<std::string>{folder.path().substr(0, folder.path().size() - 1), "a", "b"}));
  EXPECT_EQ(child.exitCode(), 7);
  EXPECT_EQ(child.endSignal(), 0);

  ChildProcess crashing;
  // The shell sends the signal to itself, so the child that was started is the one that ends by
  // it.
  ASSERT_TRUE(crashing.Start("/bin/sh", {"-c", "kill -SEGV $$"}, {}));
  while (crashing.IsRunning()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(crashing.endSignal(), SIGSEGV);
  EXPECT_EQ(DescribeSignal(SIGSEGV), "signal 11 (Segmentation fault)");

  ChildProcess missing;
  std::string error;
  // A program that cannot be run makes Start itself fail, with the system's text for the error.
  EXPECT_FALSE(missing.Start(folder.path() + "none", {}, {}, &error));
  EXPECT_EQ(error, "No such file or directory");
}

TEST(ChildProcess, OutputLinesComeApartFromErrorLines) {
  ChildProcess child;
  ChildOptions options;
  options.captureErrorOutput = true;
  options.captureOutput = true;
  ASSERT_TRUE(child.Start("/bin/sh", {"-c", "echo out1; echo err >&2; printf 'out2'"}, options));
  std::vector<std::string> output;
  for (bool running = true; running;) {
    // Asked before reading, so that one more read follows once the child has ended. The other way
    // round, lines written between the last read and the end would be lost.
    running = child.IsRunning();
    for (auto& line : child.ReadOutputLines()) output.push_back(line);
    if (running) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(output, (std::vector<std::string>{"out1", "out2"}));
  // Error lines wait in the child object until they are asked for, even after the process has
  // ended.
  EXPECT_EQ(child.ReadErrorLines(), std::vector<std::string>{"err"});
}

TEST(ChildProcess, TerminateStopsWhatItStartedToo) {
  ScratchFolder folder;
  ChildProcess child;
  // The shell writes the process id of its background sleep to a file, and wait keeps the shell
  // itself running until Terminate. The file is created before the id is written, so the loop
  // below waits for content and not just for the file.
  ASSERT_TRUE(child.Start("/bin/sh", {"-c", "sleep 1000 & echo $! > pid; wait"}, {folder.path(), false, false}));
  while (folder.Read("pid").empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const pid_t grandchild = std::stoi(folder.Read("pid"));
  child.Terminate();
  EXPECT_FALSE(child.IsRunning());
  // Killed, the grandchild is gone or a zombie left for its new parent to reap.
  const auto alive = [&] {
    std::string stat;
    // No stat file means the process is gone. Otherwise its state letter follows the command name
    // in brackets, so ") Z" marks a zombie.
    return ReadFile("/proc/" + std::to_string(grandchild) + "/stat", stat, ReadRules{65536}) &&
           stat.find(") Z") == std::string::npos;
  };
  while (alive()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

}  // namespace
}  // namespace ordwell::platform
