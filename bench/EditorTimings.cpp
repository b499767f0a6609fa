// Timings of the real editor under the offscreen platform: opening a 100,000-line file until its
// first paint, and typing one character into it until the repaint is done. Prints figures only.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchCorpus.h"
#include "gui/app/App.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/MainFrame.h"

namespace {

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ordwell-editor-timings";
  std::filesystem::create_directories(folder / "bin");
  std::filesystem::create_directories(folder / "tmp");
  std::ofstream(folder / "bin" / "Halcyte Editor.cfg") << "OnStartup=0\r\n";
  const std::string file = (folder / "big.qxa").string();
  {
    std::string text = ordwell::bench::GeneratedSource(100000, 3);
    std::ofstream(file, std::ios::binary) << text;
  }

  ordwell::gui::AppPaths paths;
  paths.programDirectory = paths.dataDirectory = (folder / "bin").string() + "/";
  paths.profileDirectory = (folder / "profile").string() + "/";
  const char* install = std::getenv("QXPRO_INSTALL_PATH");
  paths.installDirectory = install ? std::string(install) + "/" : (folder / "sdk").string() + "/";
  paths.tempFolder = (folder / "tmp").string() + "/";
  ordwell::gui::App app(paths, {});
  app.InitInstance();
  ordwell::gui::MainFrame& frame = *app.frame();
  frame.resize(1200, 900);

  QElapsedTimer timer;
  timer.start();
  ordwell::gui::ChildFrame* document = frame.documents().OpenPath(file);
  ordwell::gui::EditorControl* control = document->view()->control();
  control->viewport()->repaint();
  const double openMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;

  control->setCursorPosition(50000, 0);
  control->ensureLineVisible(50000);
  control->viewport()->repaint();
  // Wall time is what the user waits; the thread's processor time is the work itself, which a
  // busy machine does not inflate.
  std::vector<double> typing, typingCpu;
  for (int i = 0; i < 200; ++i) {
    const double cpuBefore = ThreadCpuMs();
    timer.restart();
    QTest::keyClick(control, 'a');
    QApplication::processEvents();
    control->viewport()->repaint();
    typing.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    typingCpu.push_back(ThreadCpuMs() - cpuBefore);
  }
  std::vector<double> repaintOnly;
  for (int i = 0; i < 50; ++i) {
    timer.restart();
    control->viewport()->repaint();
    repaintOnly.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::printf("lines: %d\n", control->lines());
  std::printf("repaint alone: median %.2f ms\n", Median(repaintOnly));
  std::printf("open 100,000-line file to first paint: %.1f ms\n", openMs);
  std::printf("type one character to finished repaint: median %.2f ms, worst %.2f ms (200 keys)\n", Median(typing),
              *std::max_element(typing.begin(), typing.end()));
  std::printf("  processor time of the same: median %.2f ms\n", Median(typingCpu));
  frame.documents().CloseAllSourceDocuments();
  app.ExitInstance();
  std::filesystem::remove_all(folder);
  return 0;
}
