/*
 * Wraps each event in a closure that Post queues on the event loop of this object's thread, so the
 * calling worker goes on without waiting. The receiver is looked up only when the closure runs.
 */
#include "gui/frame/QtFrameEvents.h"

namespace ordwell::gui {

void QtFrameEvents::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void QtFrameEvents::StartProgress(int lineCount) {
  Post([this, lineCount] {
    if (onStartProgress) onStartProgress(lineCount);
  });
}

void QtFrameEvents::AdvanceProgress(int value) {
  Post([this, value] {
    if (onAdvanceProgress) onAdvanceProgress(value);
  });
}

void QtFrameEvents::AddOutputRow(const std::string& text, OutputKind kind) {
  // The closure owns a copy of the text, since the caller's string may be gone when it runs.
  Post([this, text, kind] {
    if (onOutputRow) onOutputRow(text, kind);
  });
}

void QtFrameEvents::ParserIndicator(bool running) {
  Post([this, running] {
    if (onParserIndicator) onParserIndicator(running);
  });
}

void QtFrameEvents::OpenBuildLine(int buildLine) {
  Post([this, buildLine] {
    if (onOpenBuildLine) onOpenBuildLine(buildLine);
  });
}

void QtFrameEvents::AntiVirusAdvice() {
  Post([this] {
    if (onAntiVirusAdvice) onAntiVirusAdvice();
  });
}

}  // namespace ordwell::gui
