// Timings of the real editor under the offscreen platform: opening a 100,000-line file until its
// first paint, typing one character into it until the repaint is done, Find Next (F3) through it,
// Replace All of a word that occurs 100,000 times, and the fold levels after a typing pause in a
// 400,000-line file. Prints figures only.
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchCorpus.h"
#include "BenchEditor.h"
#include "core/editor/SourceFile.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/EditorOutlining.h"
#include "gui/editor/View.h"
#include "gui/frame/App.h"
#include "gui/frame/MainFrame.h"

using ordwell::bench::Median;
using ordwell::bench::ThreadCpuMs;

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  ordwell::bench::BenchEditor editor("ordwell-editor-timings");
  const std::string file = editor.Write("big.qxa", ordwell::bench::GeneratedSource(100000, 3));
  ordwell::gui::MainFrame& frame = editor.frame();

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
  // F3 from the top to the only match, at the end: the whole text is searched each time.
  control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
  control->InsertAtCaret("\nrem zqxj marker\n");
  ordwell::SearchRequest find;
  find.text = "ZQXJ";
  std::vector<double> findNext;
  for (int i = 0; i < 21; ++i) {
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    if (i == 0) document->view()->search().FindAndSelect(find);  // F3 repeats this
    control->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
    QApplication::processEvents();
    control->viewport()->repaint();
    timer.restart();
    QTest::keyClick(control, Qt::Key_F3);
    QApplication::processEvents();
    control->viewport()->repaint();
    findNext.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }

  ordwell::gui::EditorControl* words = frame.documents().NewDocument()->view()->control();
  std::string lines;
  for (int i = 0; i < 100000; ++i) lines += "print value + " + std::to_string(i) + "\n";
  words->SetText8(lines);
  ordwell::SearchRequest replace;
  replace.text = "value";
  replace.wholeWord = true;
  std::vector<double> replaceAll;
  std::size_t replaced = 0;
  bool oneUndoStep = true;
  for (int i = 0; i < 5; ++i) {
    timer.restart();
    replaced = frame.documents().ActiveView()->search().ReplaceAll(replace, "amount");
    QApplication::processEvents();
    words->viewport()->repaint();
    replaceAll.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    words->undo();
    oneUndoStep = oneUndoStep && words->Text8() == lines && !words->isUndoAvailable();
  }

  // The fold levels after a typing pause in a 400,000-line CR LF file: one character typed in the
  // middle, then the refresh that the pause starts.
  ordwell::gui::EditorControl* folded = frame.documents().NewDocument()->view()->control();
  folded->SetText8(ordwell::EncodeSourceFile(ordwell::bench::GeneratedSource(400000, 5)));
  const int foldedLines = folded->lines();
  std::vector<double> foldPause, foldPauseCpu;
  for (int i = 0; i < 50; ++i) {
    folded->setCursorPosition(foldedLines / 2 + i, 0);
    QTest::keyClick(folded, 'a');
    const double cpuBefore = ThreadCpuMs();
    timer.restart();
    folded->outlining().RefreshEdited();
    foldPause.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    foldPauseCpu.push_back(ThreadCpuMs() - cpuBefore);
  }

  std::printf("lines: %d\n", control->lines());
  std::printf("repaint alone: median %.2f ms\n", Median(repaintOnly));
  std::printf("open 100,000-line file to first paint: %.1f ms\n", openMs);
  std::printf("type one character to finished repaint: median %.2f ms, worst %.2f ms (200 keys)\n", Median(typing),
              *std::max_element(typing.begin(), typing.end()));
  std::printf("  processor time of the same: median %.2f ms\n", Median(typingCpu));
  std::printf("Find Next (F3) over the whole file to a selected match: median %.2f ms, worst %.2f ms (21 keys)\n",
              Median(findNext), *std::max_element(findNext.begin(), findNext.end()));
  std::printf("Replace All of a word %zu times to finished repaint: median %.1f ms (5 runs); one undo step: %s\n",
              replaced, Median(replaceAll), oneUndoStep ? "yes" : "NO");
  std::printf("fold levels after a typing pause at %d lines: median %.3f ms, worst %.3f ms (processor %.3f ms)\n",
              foldedLines, Median(foldPause), *std::max_element(foldPause.begin(), foldPause.end()),
              Median(foldPauseCpu));
  frame.documents().CloseAllSourceDocuments();
  return 0;
}
