// ordwell_build_times: the two build figures the benchmark script reports.
//   assemble FOLDER       assembles a project of every *.qxa of FOLDER (in name order) into the build
//                         source, as a project build does; prints the seconds it took.
//   f5 PROJECT.qxpro      runs Compile and Run on the project with the installation named by
//                         QXPRO_INSTALL_PATH, whose compiler is the start probe; prints the
//                         milliseconds from the command to the compiler process running.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include "core/app/EditorSettings.h"
#include "core/app/FrameEvents.h"
#include "core/app/Prompter.h"
#include "core/build/BuildLineMap.h"
#include "core/build/CompilerDriver.h"
#include "core/build/SourceAssembly.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectReader.h"
#include "core/project/ProjectServices.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace {

using namespace ordwell;

// Answers Ok at once so that a run never waits for a user. The text goes to stderr, which leaves
// stdout to the figure alone.
struct SilentPrompter : Prompter {
  PromptAnswer Ask(const std::string& text, PromptIcon, PromptButtons, const std::string&) override {
    std::fprintf(stderr, "%s\n", text.c_str());
    return PromptAnswer::Ok;
  }
};

// Discards what the build reports to a window; success or failure reaches the caller through the
// exit status instead.
struct NoFrame : FrameEvents {
  void StartProgress(int) override {}
  void AdvanceProgress(int) override {}
  void AddOutputRow(const std::string&, OutputKind) override {}
  void ParserIndicator(bool) override {}
  void OpenBuildLine(int) override {}
  void AntiVirusAdvice() override {}
};

// Uses the system clock because the result is compared with a time that another process, the start
// probe, takes from the same clock. A change here has to be made there too.
std::int64_t NowNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

int Assemble(const std::string& folder, EditorSettings& settings, ProjectServices& services) {
  ProjectModel project;
  project.directory = folder;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".qxa") files.push_back(entry.path().string());
  // A directory iterator promises no order, so sorting makes the assembled source the same from
  // run to run.
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) project.AddFile({file, 0});
  BuildLineMap map;
  // Listing the folder and filling the project stay outside the measured time.
  const auto start = std::chrono::steady_clock::now();
  if (!AssembleProjectSource(project, services, false, map)) return 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  // The clock has been read by now, so deleting the assembled source does not count.
  platform::RemoveFile(project.finalSource);
  std::printf("%.4f\n", took.count());
  return 0;
}

int CompileAndRun(const std::string& projectPath, EditorSettings& settings, ProjectServices& services) {
  ProjectModel project;
  ResetProject(project, settings, services.tempFolder);
  if (!ReadProject(project, projectPath, services)) return 1;
  NoFrame frame;
  CompilerDriver driver(
      project, [&] { return services; }, frame, nullptr);
  // The probe writes started.ns in its working folder, so the figure needs the compiler to run in
  // tempFolder. The name is simply appended, so that path must end with a slash.
  const std::string stamp = services.tempFolder + "started.ns";
  // Without this, a stamp left by an earlier run could be read as this one's if the probe failed
  // to start.
  platform::RemoveFile(stamp);
  const std::int64_t command = NowNanoseconds();
  const auto run = driver.BuildProject(true);
  if (!run) return 1;
  // The stamp is read only after the run has ended, when the probe has finished writing it.
  run->Wait();
  std::string started;
  if (!platform::ReadFile(stamp, started, platform::ReadRules{64})) return 1;
  // Nanoseconds to milliseconds: a stamp 12,500,000 after the command prints 12.500.
  std::printf("%.3f\n", static_cast<double>(std::stoll(started) - command) / 1e6);
  return 0;
}

}  // namespace

// Exit status 0 means a figure was printed, 1 that the work failed, and 2 that the arguments were
// wrong, an unknown mode included.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: ordwell_build_times assemble FOLDER | f5 PROJECT.qxpro\n", stderr);
    return 2;
  }
  const std::string mode = argv[1];
  const platform::FolderResult temp = platform::UserTempFolder();
  if (temp.path.empty()) {
    std::fprintf(stderr, "%s\n", temp.error.c_str());
    return 1;
  }
  EditorSettings settings = DefaultSettings(platform::InstallDirectory());
  SilentPrompter prompter;
  ProjectServices services{settings, temp.path, prompter};
  if (mode == "assemble") return Assemble(WithTrailingSlash(argv[2]), settings, services);
  if (mode == "f5") return CompileAndRun(argv[2], settings, services);
  return 2;
}
