// The Code View on a 400,000-line CR LF file in the real editor (offscreen): resident memory once
// the file is open and analysed, the user-interface thread's time per refresh (the first, which
// fills the tree, and then while one declaration comes and goes as typing would change it), and
// resident memory after the first and after the hundredth such refresh. Prints figures only.
#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BenchCorpus.h"
#include "BenchEditor.h"
#include "core/analysis/SemanticParser.h"
#include "core/editor/SourceFile.h"
#include "gui/analysis/ClassView.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"

using namespace ordwell;
using bench::Median;
using bench::ResidentMegabytes;
using bench::ThreadCpuMs;

namespace {

struct RefreshTimes {
  double startMs = 0;  // starting the analysis: the text taken on this thread
  double startCpuMs = 0;
  double treeMs = 0;      // until the tree shows the analysis
  double wholeMs = 0;     // with the reclassification of the open documents that follows
  double treeCpuMs = 0;   // processor time of this thread until the tree shows it
  double wholeCpuMs = 0;  // the same with reclassifying
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  constexpr int kLines = 400000;
  // The number of refreshes after the first may be given (100 by default).
  const int kCycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("resident at start: %.1f MB\n", ResidentMegabytes());
  bench::BenchEditor editor("ordwell-code-view-soak");
  const std::string file = editor.Write("big.qxa", EncodeSourceFile(bench::GeneratedSource(kLines, 5)));
  gui::MainFrame& frame = editor.frame();
  gui::ClassView& codeView = frame.classView();
  frame.show();
  QApplication::processEvents();

  gui::View* view = frame.documents().OpenPath(file)->view();
  gui::EditorControl* control = view->control();
  control->viewport()->repaint();
  QApplication::processEvents();
  std::printf("resident with the file open: %.1f MB\n", ResidentMegabytes());

  // One refresh as the frame's timer starts it: the analysis on its worker, then the refresh that
  // it posts to this thread.
  QElapsedTimer timer;
  RefreshTimes times;
  double cpuBefore = 0;
  // The tree's time is taken before the editors reclassify: the window's own connection is made
  // again after the one that takes it.
  QObject::disconnect(&codeView, &gui::ClassView::refreshed, nullptr, nullptr);
  QObject::connect(&codeView, &gui::ClassView::refreshed, [&] {
    times.treeMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    times.treeCpuMs = ThreadCpuMs() - cpuBefore;
  });
  QObject::connect(&codeView, &gui::ClassView::refreshed, &frame.documents(), &gui::DocumentManager::ReclassifyAll);
  const auto refresh = [&](bool startHere) {
    ActiveSourceView active{view->document()->path(), static_cast<std::size_t>(control->length()),
                            [control] { return control->Utf8Copy(); }};
    frame.parser().ForgetViewLength();
    const double startCpu = ThreadCpuMs();
    timer.restart();
    if (startHere) frame.parser().AnalyseActiveView(editor.app().settings(), true, &active);
    const double startMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const double startCpuMs = ThreadCpuMs() - startCpu;
    frame.parser().WaitForWorkers();
    times = {};
    times.startMs = startMs;
    times.startCpuMs = startCpuMs;
    cpuBefore = ThreadCpuMs();
    timer.restart();
    QApplication::processEvents();
    times.wholeMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    times.wholeCpuMs = ThreadCpuMs() - cpuBefore;
    codeView.tree()->viewport()->repaint();
    return times;
  };

  // The window analyses the file when its title changes; that analysis gives the first refresh.
  // The document stays modified from here on (its save point is left behind in an undone edit), so
  // the edits below change no title and start no analysis of the window's own: each refresh is the
  // one started here, and the edit's own repaint is over before it.
  control->insert("'");
  control->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
  control->undo();
  const RefreshTimes first = refresh(false);
  const double afterFirst = ResidentMegabytes();
  int items = 0;
  for (int c = 0; c < codeView.tree()->topLevelItem(0)->childCount(); ++c)
    items += codeView.tree()->topLevelItem(0)->child(c)->childCount();

  // A declaration typed in the middle of the file and taken out again, refresh after refresh.
  std::vector<double> start, startCpu, tree, whole, treeCpu, wholeCpu;
  double afterSecond = 0;
  for (int i = 0; i < kCycles; ++i) {
    if (i % 2 == 0) {
      control->setCursorPosition(kLines / 2, 0);
      control->insert("GLOBAL soak_value\r\n");
    } else {
      control->undo();
    }
    control->viewport()->repaint();
    QApplication::processEvents();
    const RefreshTimes t = refresh(true);
    start.push_back(t.startMs);
    startCpu.push_back(t.startCpuMs);
    tree.push_back(t.treeMs);
    whole.push_back(t.wholeMs);
    treeCpu.push_back(t.treeCpuMs);
    wholeCpu.push_back(t.wholeCpuMs);
    if (i == 0) afterSecond = ResidentMegabytes();
  }
  const double afterLast = ResidentMegabytes();

  std::printf("lines: %d, code view items: %d\n", control->lines(), items);
  std::printf("first refresh (fills the tree): %.1f ms on the user-interface thread, %.1f ms with reclassifying\n",
              first.treeMs, first.wholeMs);
  std::printf(
      "refresh while typing: median %.2f ms, worst %.2f ms on the user-interface thread (processor %.2f ms);"
      " with reclassifying median %.2f ms (processor %.2f ms) (%d refreshes)\n",
      Median(tree), *std::max_element(tree.begin(), tree.end()), Median(treeCpu), Median(whole), Median(wholeCpu),
      kCycles);
  std::printf(
      "starting each analysis (the text taken): median %.2f ms on the user-interface thread (processor %.2f ms);"
      " everything a refresh costs that thread: median %.2f ms (processor %.2f ms)\n",
      Median(start), Median(startCpu), Median(start) + Median(whole), Median(startCpu) + Median(wholeCpu));
  // The first cycle's edit also makes the edit component grow its text and style buffers once;
  // growth from cycle to cycle shows against the reading after it.
  std::printf(
      "resident after the first refresh: %.1f MB, after the second (the first edit and refresh): %.1f MB, after %d"
      " more: %.1f MB (%+.1f %% over the first, %+.1f %% over the second)\n",
      afterFirst, afterSecond, kCycles - 1, afterLast, (afterLast - afterFirst) / afterFirst * 100.0,
      (afterLast - afterSecond) / afterSecond * 100.0);
  frame.documents().CloseAllSourceDocuments();
  return 0;
}
