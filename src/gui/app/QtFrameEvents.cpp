/*
 * Carries worker calls over to the thread this object lives in. Each override packs its arguments
 * into a lambda, and Post queues that lambda to emit the matching signal.
 */
#include "gui/app/QtFrameEvents.h"

namespace ordwell::gui {

// Queued even when the caller is already on that thread, so no slot runs inside the caller.
void QtFrameEvents::Post(std::function<void()> call) {
  QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

void QtFrameEvents::StartProgress(int lineCount) {
  Post([this, lineCount] { Q_EMIT progressStarted(lineCount); });
}

void QtFrameEvents::AdvanceProgress(int value) {
  Post([this, value] { Q_EMIT progressAdvanced(value); });
}

// The lambda holds its own copy of text, as it runs after the call returned.
void QtFrameEvents::AddOutputRow(const std::string& text, OutputKind kind) {
  Post([this, text, kind] { Q_EMIT outputRowAdded(text, kind); });
}

void QtFrameEvents::ParserIndicator(bool running) {
  Post([this, running] { Q_EMIT parserRunning(running); });
}

void QtFrameEvents::OpenBuildLine(int buildLine) {
  Post([this, buildLine] { Q_EMIT buildLineRequested(buildLine); });
}

void QtFrameEvents::AntiVirusAdvice() {
  Post([this] { Q_EMIT antiVirusAdviceDue(); });
}

}  // namespace ordwell::gui
