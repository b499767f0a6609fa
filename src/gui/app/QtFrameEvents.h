#pragma once
// The frame's side of FrameEvents: workers call from any thread, every call is queued onto the
// user-interface thread and comes out there as a signal for the part of the window that shows it.
#include <QObject>
#include <functional>

#include "core/app/FrameEvents.h"

namespace ordwell::gui {

class QtFrameEvents : public QObject, public FrameEvents {
  Q_OBJECT
 public:
  explicit QtFrameEvents(QObject* parent = nullptr) : QObject(parent) {}

  void StartProgress(int lineCount) override;
  void AdvanceProgress(int value) override;
  void AddOutputRow(const std::string& text, OutputKind kind) override;
  void ParserIndicator(bool running) override;
  void OpenBuildLine(int buildLine) override;
  void AntiVirusAdvice() override;

 Q_SIGNALS:
  // On the user-interface thread, one for each call above.
  void progressStarted(int lineCount);
  void progressAdvanced(int value);
  void outputRowAdded(const std::string& text, OutputKind kind);
  void parserRunning(bool running);
  void buildLineRequested(int buildLine);
  void antiVirusAdviceDue();

 private:
  void Post(std::function<void()> call);
};

}  // namespace ordwell::gui
