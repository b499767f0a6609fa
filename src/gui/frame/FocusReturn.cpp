#include "gui/frame/FocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace ordwell::gui {

FocusReturn::FocusReturn(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

bool FocusReturn::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Hide) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  // A dialog hands the keys on only when it held them, or nothing of ours holds them now (the
  // application may already have let go of the closing dialog's activation).
  const QWidget* active = QApplication::activeWindow();
  if (!dialog || !dialog->isWindow() || (active && active != dialog)) return false;
  QWidget* parent = dialog->parentWidget();
  if (!parent) return false;
  QPointer<QWidget> below = parent->window();
  // After the hide, so that a window manager's own choice comes first.
  QTimer::singleShot(0, below, [below] {
    const QWidget* active = QApplication::activeWindow();
    if (below && below->isVisible() && (!active || !active->isVisible())) below->activateWindow();
  });
  return false;
}

}  // namespace ordwell::gui
