// ordwell-cli lsp: the language server on standard input and output.
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "cli/CliSupport.h"
#include "cli/Commands.h"
#include "core/language/LoadKeywords.h"
#include "core/lsp/LanguageServer.h"
#include "core/lsp/MessageFraming.h"
#include "core/project/ProjectPaths.h"
#include "platform/Console.h"
#include "platform/Folders.h"
#include "platform/Memory.h"

namespace ordwell::cli {
namespace {

constexpr const char* kUsage = "lsp [--install DIR]";

// Reads messages on a thread of its own, so that what arrives while the server works is handed over
// together: a burst of changes is analysed once, and a request cancelled meanwhile is not run.
class Inbox {
 public:
  void Read() {
    lsp::FrameReader reader;
    std::vector<char> chunk(64 * 1024);
    for (;;) {
      while (std::optional<std::string> body = reader.Next()) Put(std::move(*body));
      if (!reader.Error().empty()) return Close("ordwell-cli lsp: " + reader.Error());
      // Header lines one at a time and a body no further than its length: a blocking read never
      // waits for bytes the client has not sent.
      const std::size_t wanted = reader.BodyBytesWanted();
      if (wanted > 0) {
        const std::size_t read = std::fread(chunk.data(), 1, std::min(wanted, chunk.size()), stdin);
        if (read == 0) return Close(reader.Pending() ? "ordwell-cli lsp: the input ended inside a message" : "");
        reader.Feed(std::string_view(chunk.data(), read));
      } else {
        if (!std::fgets(chunk.data(), 1024, stdin))
          return Close(reader.Pending() ? "ordwell-cli lsp: the input ended inside a message" : "");
        reader.Feed(chunk.data());
      }
    }
  }

  // Waits for messages; empty once the input has ended and every message was taken.
  std::vector<std::string> Take() {
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return !bodies_.empty() || closed_; });
    waiting_ = closed_;
    return std::exchange(bodies_, {});
  }

  // Set while messages wait to be taken or the input has ended: the server then stops what it does
  // while idle.
  const std::atomic<bool>& Waiting() const { return waiting_; }

  const std::string& Problem() const { return problem_; }

 private:
  void Put(std::string body) {
    std::lock_guard lock(mutex_);
    bodies_.push_back(std::move(body));
    waiting_ = true;
    ready_.notify_one();
  }

  void Close(std::string problem) {
    std::lock_guard lock(mutex_);
    problem_ = std::move(problem);
    closed_ = true;
    waiting_ = true;
    ready_.notify_one();
  }

  std::mutex mutex_;
  std::condition_variable ready_;
  std::vector<std::string> bodies_;
  bool closed_ = false;
  std::atomic<bool> waiting_{false};
  std::string problem_;  // set before closed_, read after it
};

bool Write(const std::vector<std::string>& bodies) {
  for (const std::string& body : bodies) {
    const std::string message = lsp::FrameMessage(body);
    if (std::fwrite(message.data(), 1, message.size(), stdout) != message.size()) return false;
  }
  return std::fflush(stdout) == 0;
}

// The commands of the installation from its keyword cache. The server writes no file, so a cache
// that is missing or out of date is not rebuilt here: "ordwell-cli keywords" does that.
KeywordTable LoadKeywordTable(const EditorSettings& settings) {
  const KeywordPaths paths =
      KeywordPaths::For(settings.QXPLocation, platform::FoldersOf(platform::ProgramDirectory()).cache);
  CacheReading reading = ReadKeywordCache(paths);
  if (reading.state == CacheState::Current) return std::move(reading.table);
  std::fprintf(stderr,
               "ordwell-cli lsp: the keyword cache of %s is missing or out of date, so commands are not known; "
               "'ordwell-cli keywords --install DIR' rebuilds it\n",
               settings.QXPLocation.c_str());
  return {};
}

}  // namespace

int RunLsp(const Arguments& arguments) {
  EditorSettings settings = LoadProgramSettings();
  if (arguments.size() == 2 && arguments[0] == "--install") {
    settings.QXPLocation = WithTrailingSlash(arguments[1]);
  } else if (!arguments.empty()) {
    return UsageError("unexpected argument '" + arguments[0] + "'", kUsage);
  }
  KeywordTable keywords = LoadKeywordTable(settings);
  platform::UseStandardStreamsForData();
  platform::ReturnLargeBlocksWhenFreed();  // a server lives long; one large answer must not stay resident
  Inbox inbox;
  std::thread reader([&] { inbox.Read(); });
  lsp::LanguageServer server(std::move(settings), std::move(keywords));
  for (;;) {
    // Items are recorded while the client is quiet, one file at a time, so that a request seldom
    // waits for them and a message that arrives meanwhile waits for no more than a line.
    while (!inbox.Waiting() && server.RecordWhileIdle(inbox.Waiting())) {
    }
    const std::vector<std::string> bodies = inbox.Take();
    if (bodies.empty()) break;  // the client has gone without "exit"
    if (!Write(server.Handle(bodies))) {
      std::fputs("ordwell-cli lsp: the client stopped reading\n", stderr);
      std::fflush(stderr);
      std::_Exit(kExitFailure);  // the reader may be waiting on input that never comes; all is flushed
    }
    if (server.Exited()) {
      // The reader may still wait for input that the client never closes; the answers are flushed.
      std::fflush(stderr);
      std::_Exit(server.ExitStatus());
    }
  }
  reader.join();
  if (!inbox.Problem().empty()) std::fprintf(stderr, "%s\n", inbox.Problem().c_str());
  return kExitFailure;
}

}  // namespace ordwell::cli
