/*
 * Puts a build on the console: rows go to standard output and a progress bar to standard error,
 * both under one mutex because workers print too. A row erases the bar and draws it again below.
 * OpenConsoleSession must come before WaitForBuild, which polls for the Ctrl+C it catches.
 */
#include "cli/ConsoleBuild.h"

#include <chrono>
#include <cstdio>

#include "core/project/ProjectPaths.h"
#include "platform/Console.h"
#include "platform/Folders.h"

namespace ordwell::cli {
namespace {

constexpr int kBarWidth = 40;

const char* KindName(OutputKind kind) {
  return kind == OutputKind::Error ? "error" : kind == OutputKind::Warning ? "warning" : "message";
}

}  // namespace

std::string OneLine(std::string text) {
  // Without the cast, bytes from 0x80 on would be negative where char is signed, so accented
  // letters would become '?' too.
  for (char& c : text)
    if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7F) c = '?';
  return text;
}

ConsoleBuild::ConsoleBuild(Prompter& prompter) : prompter_(prompter), showBar_(platform::ErrorStreamIsTerminal()) {}

void ConsoleBuild::AddOutputRow(const std::string& text, OutputKind kind) {
  Print(std::string(KindName(kind)) + ": " + OneLine(text));
}

void ConsoleBuild::Print(const std::string& line) {
  std::lock_guard lock(mutex_);
  ClearBar();
  std::printf("%s\n", line.c_str());
  // The two streams are buffered apart, so the row must be out before the bar is drawn again.
  std::fflush(stdout);
  DrawBar();
}

void ConsoleBuild::PrintError(const std::string& file, std::int32_t line, const std::string& text) {
  Print(file + ":" + std::to_string(line) + ": error: " + OneLine(text));
}

void ConsoleBuild::StartProgress(int lineCount) {
  std::lock_guard lock(mutex_);
  progress_.Start(lineCount);
  position_ = 0;
  barShown_ = showBar_;
  DrawBar();
}

void ConsoleBuild::AdvanceProgress(int value) {
  std::lock_guard lock(mutex_);
  if (value == -1) {
    ClearBar();
    barShown_ = false;
  } else if (const auto position = progress_.Advance(value)) {
    position_ = *position;
    DrawBar();
  }
}

// Like DrawBar, runs with mutex_ held by the caller and must not lock it again. barShown_ stays
// set, so Print can redraw the bar.
void ConsoleBuild::ClearBar() {
  if (barShown_) std::fputs("\r\033[K", stderr);
}

void ConsoleBuild::DrawBar() {
  if (!barShown_) return;
  const std::int64_t total = progress_.total();
  // Position 30 of 120 fills 30 * 40 / 120 = 10 cells and shows 25%; a total of 0 shows an empty
  // bar.
  const int filled = total > 0 ? static_cast<int>(position_ * kBarWidth / total) : 0;
  std::fprintf(stderr, "\r[%s%s] %3d%%", std::string(filled, '#').c_str(), std::string(kBarWidth - filled, ' ').c_str(),
               total > 0 ? static_cast<int>(position_ * 100 / total) : 0);
  std::fflush(stderr);
}

ConsoleSession::ConsoleSession(EditorSettings settings_, std::string tempFolder_)
    : settings(std::move(settings_)), tempFolder(std::move(tempFolder_)) {
  // The plug-in host and the driver get services through a lambda that reads it when called, so
  // they see these late settings.
  services.output = &console;  // plug-ins' messages too
  services.plugins = &plugins;
  ResetProject(project, settings, tempFolder);
}

std::unique_ptr<ConsoleSession> OpenConsoleSession(const std::optional<std::string>& install) {
  EditorSettings settings = LoadProgramSettings();
  if (install) settings.QXPLocation = WithTrailingSlash(AbsolutePath(*install));
  const platform::FolderResult temp = platform::UserTempFolder();
  if (temp.path.empty()) {
    std::fprintf(stderr, "ordwell-cli: cannot use the temporary folder: %s\n", temp.error.c_str());
    return nullptr;
  }
  platform::CatchInterrupts();
  return std::make_unique<ConsoleSession>(std::move(settings), temp.path);
}

BuildReport WaitForBuild(BuildRun& run, PluginHost& plugins) {
  run.WhenFinished([&plugins] { plugins.WakeWaitingThread(); });  // no wait to its end beyond that
  // A cancel only raises a flag; the loop still runs until the worker has ended. The short wait
  // lets Ctrl+C be noticed when no event comes.
  while (!run.IsFinished()) {
    if (platform::Interrupted()) run.cancelRequested = true;
    // The compile worker's events wait for this thread: they are told as soon as they come.
    plugins.WaitForPendingCalls(std::chrono::milliseconds(20));
  }
  return run.Wait();
}

bool BuildInterrupted() { return platform::Interrupted(); }

std::vector<std::string> PluginFolders(const std::optional<std::string>& dir) {
  if (dir) return {WithTrailingSlash(AbsolutePath(*dir))};
  return platform::PluginDirectories();
}

std::string FolderList(const std::vector<std::string>& folders) {
  std::string list;
  for (const std::string& folder : folders) list += (list.empty() ? "" : " or ") + folder;
  return list;
}

}  // namespace ordwell::cli
