/*
 * Implements the shared test helpers: reading a child's error lines to the end, a scratch folder
 * that lives as long as its object, and a prompter that answers from a queue. Linking it in also
 * installs, during static initialisation, the hook that aborts on a broken invariant. Paths are
 * UTF-8 strings throughout and are converted just where the filesystem library is called.
 */
#include "core/support/TestSupport.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "core/support/Invariant.h"

namespace ordwell::test {

std::vector<std::string> ErrorLinesUntilEnd(platform::ChildProcess& child) {
  std::vector<std::string> lines;
  for (;;) {
    // The state is taken before the lines are read. Asked the other way round, a child that writes
    // its last lines and ends between the two calls would lose them.
    const bool running = child.IsRunning();
    for (auto& line : child.ReadErrorLines()) lines.push_back(line);
    if (!running) return lines;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}
namespace {

// A broken invariant stops the test program where it breaks; the log line above the abort says where.
const InvariantHook kAbortOnBrokenInvariant = SetInvariantHook([](const InvariantBreak&) { std::abort(); });

// Our strings are UTF-8, whatever code page the system would read a narrow path in.
std::filesystem::path NativePath(const std::string& path) {
  return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

std::string Utf8(const std::filesystem::path& path) {
  // The generic form separates with '/' on every system, which the tests rely on when they append
  // relative names.
  const std::u8string text = path.generic_u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace

ScratchFolder::ScratchFolder() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device random;
  for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
    const std::filesystem::path candidate = base / ("ordwell-test-" + std::to_string(random()));
    // create_directory returns false when the name already exists, so a clash draws another number
    // and a folder of another run is not reused. Other errors throw.
    if (!std::filesystem::create_directory(candidate)) continue;
    std::filesystem::permissions(candidate, std::filesystem::perms::owner_all);
    path_ = Utf8(candidate) + "/";
  }
  if (path_.empty()) throw std::runtime_error("cannot create a scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // A test may have taken rights away from the folder; they are added again because nothing can be
  // removed from a folder without them. Errors go into a code, since a destructor must not throw.
  std::filesystem::permissions(NativePath(path_), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ignored);
  std::filesystem::remove_all(NativePath(path_), ignored);
}

std::string ScratchFolder::Write(const std::string& relative, const std::string& content) const {
  const std::filesystem::path full = NativePath(path_ + relative);
  std::filesystem::create_directories(full.parent_path());
  // The temporary stream closes at the end of the statement, so the content is handed to the
  // system before the path is returned. Binary mode keeps line ends as given.
  std::ofstream(full, std::ios::binary) << content;
  return path_ + relative;
}

std::string ScratchFolder::Read(const std::string& relative) const {
  std::ifstream in(NativePath(path_ + relative), std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as empty text, just as an empty file does.
  text << in.rdbuf();
  return text.str();
}

PromptAnswer ScriptedPrompter::Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                   const std::string& caption) {
  prompts.push_back({text, icon, buttons, caption});
  if (!answers_.empty()) {
    const PromptAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // With no answer queued the prompter agrees: Yes where the buttons offer it, otherwise Ok.
  return buttons == PromptButtons::YesNo || buttons == PromptButtons::YesNoCancel ? PromptAnswer::Yes
                                                                                  : PromptAnswer::Ok;
}

}  // namespace ordwell::test
