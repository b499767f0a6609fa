/*
 * Stops tabbed dock panes from shortening their captions: bars already present are set at once,
 * later ones through an event filter on the window, and a side dock can be widened until its bar
 * fits.
 */
#include "gui/frame/PaneTabs.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QTabBar>

namespace ordwell::gui {
namespace {

void ShowWholeCaptions(QTabBar& bar) {
  bar.setElideMode(Qt::ElideNone);
  bar.setUsesScrollButtons(true);
}

class WholeCaptions : public QObject {
 public:
  using QObject::QObject;

 protected:
  // A tab bar is polished when it is first shown, after the layout has set it up.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ChildPolished)
      if (auto* bar = qobject_cast<QTabBar*>(static_cast<QChildEvent*>(event)->child())) ShowWholeCaptions(*bar);
    return QObject::eventFilter(watched, event);
  }
};

// Finds the bar by comparing tab text with the pane's title, so of two panes titled alike the
// first visible match wins; null when the pane is not tabbed.
QTabBar* TabBarOf(QMainWindow& window, const QDockWidget& pane) {
  for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) {
    if (!bar->isVisible()) continue;
    for (int i = 0; i < bar->count(); ++i)
      if (bar->tabText(i) == pane.windowTitle()) return bar;
  }
  return nullptr;
}

}  // namespace

void KeepPaneCaptionsWhole(QMainWindow& window) {
  // The window receives ChildPolished for its direct children and, as parent, deletes the filter.
  window.installEventFilter(new WholeCaptions(&window));
  for (QTabBar* bar : window.findChildren<QTabBar*>(Qt::FindDirectChildrenOnly)) ShowWholeCaptions(*bar);
}

void WidenToShowCaptions(QMainWindow& window, QDockWidget& pane) {
  if (pane.isFloating() || !pane.isVisible()) return;
  QTabBar* bar = TabBarOf(window, pane);
  if (!bar) return;
  ShowWholeCaptions(*bar);
  // A bar 200 wide that wants 260 lacks 60, so a 200-wide pane grows to 260.
  const int missing = bar->sizeHint().width() - bar->width();
  const Qt::DockWidgetArea area = window.dockWidgetArea(&pane);
  if (missing > 0 && (area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea))
    window.resizeDocks({&pane}, {pane.width() + missing}, Qt::Horizontal);
}

}  // namespace ordwell::gui
