#pragma once
// The tabs of panes docked together show their whole captions ("Solution Explorer", never
// "Solution Exp..."): the window's layout makes its tab bars elide, so each bar is told otherwise
// as it appears; a bar narrower than its captions scrolls.
class QDockWidget;
class QMainWindow;

namespace ordwell::gui {

void KeepPaneCaptionsWhole(QMainWindow& window);

// Widens the dock place of pane when its tab bar cannot show every caption, as a layout saved by
// an earlier version or a narrowed place would have it.
void WidenToShowCaptions(QMainWindow& window, QDockWidget& pane);

}  // namespace ordwell::gui
