/*
 * Runs a complete editor inside a scratch folder and supplies the memory, processor time and
 * median helpers the benchmarks report with. The constructor lays out the folder before it starts
 * the application, and the destructor undoes this in reverse.
 */
#include "BenchEditor.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"

namespace ordwell::bench {

// A folder of the process's own: two benchmarks run at once must not share a file, or one of them
// waits on the other's "changed on disk" question.
BenchEditor::BenchEditor(const std::string& name)
    : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
  std::filesystem::create_directories(folder_ / "bin");
  std::filesystem::create_directories(folder_ / "tmp");
  // The temporary stream closes at the end of the statement, so the settings are on disk before
  // the application is made.
  std::ofstream(folder_ / "bin" / "Halcyte Editor.cfg") << "OnStartup=0\r\n";
  gui::AppPaths paths;
  paths.programDirectory = paths.sharedDirectory = paths.dataDirectory = paths.cacheDirectory =
      (folder_ / "bin").string() + "/";
  paths.profileDirectory = (folder_ / "profile").string() + "/";
  const char* install = std::getenv("QXPRO_INSTALL_PATH");
  paths.installDirectory = install ? std::string(install) + "/" : (folder_ / "sdk").string() + "/";
  paths.tempFolder = (folder_ / "tmp").string() + "/";
  app_ = std::make_unique<gui::App>(paths, std::vector<std::string>{});
  app_->InitInstance();
  app_->frame()->resize(1200, 900);
}

BenchEditor::~BenchEditor() {
  // The application is shut down and destroyed first, so it no longer exists when its files are
  // removed.
  app_->ExitInstance();
  app_.reset();
  std::filesystem::remove_all(folder_);
}

gui::MainFrame& BenchEditor::frame() { return *app_->frame(); }

std::string BenchEditor::Write(const std::string& name, const std::string& bytes) const {
  const std::string path = (folder_ / name).string();
  // Binary mode keeps the bytes as given, and the file is closed before its path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

double ResidentMegabytes() {
  long size = 0, resident = 0;
  if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
    // The second field counts resident pages: 25,600 pages of 4,096 bytes make 100 MB. A failed
    // read gives 0.
    if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Sorts its own copy. An even count gives the upper middle value, 3 for {1, 2, 3, 4}; values must
// not be empty.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace ordwell::bench
