#pragma once
// The frame's side of FrameEvents: workers call from any thread, every call is queued onto the
// user-interface thread and handed to the part of the window that shows it.
#include <QObject>
#include <functional>

#include "core/app/FrameEvents.h"

namespace ordwell::gui {

class QtFrameEvents : public QObject, public FrameEvents {
  Q_OBJECT
 public:
  explicit QtFrameEvents(QObject* parent = nullptr) : QObject(parent) {}

  // Receivers, run on the user-interface thread; an unset one ignores its event.
  std::function<void(int)> onStartProgress;
  std::function<void(int)> onAdvanceProgress;
  std::function<void(const std::string&, OutputKind)> onOutputRow;
  std::function<void(bool)> onParserIndicator;
  std::function<void(int)> onOpenBuildLine;
  std::function<void()> onAntiVirusAdvice;

  void StartProgress(int lineCount) override;
  void AdvanceProgress(int value) override;
  void AddOutputRow(const std::string& text, OutputKind kind) override;
  void ParserIndicator(bool running) override;
  void OpenBuildLine(int buildLine) override;
  void AntiVirusAdvice() override;

 private:
  void Post(std::function<void()> call);
};

}  // namespace ordwell::gui
