/*
 * Filters the events of the whole application and, when a dialog is shown, widens it to its
 * title's measured width plus a fixed allowance. A title measuring 200 pixels needs 320.
 */
#include "gui/frame/WholeDialogTitles.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>

namespace ordwell::gui {

WholeDialogTitles::WholeDialogTitles(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

int WholeDialogTitles::WidthForTitle(const QWidget& window) {
  // Title bars mostly draw their text bold: measure it so.
  QFont font = window.font();
  font.setBold(true);
  return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarButtons;
}

bool WholeDialogTitles::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Show) return false;
  auto* dialog = qobject_cast<QDialog*>(watched);
  // Dialogs embedded in another widget have no title bar of their own. Returning false lets the
  // event go on to its target.
  if (!dialog || !dialog->isWindow()) return false;
  const int needed = WidthForTitle(*dialog);
  if (dialog->minimumWidth() < needed) dialog->setMinimumWidth(needed);
  if (dialog->width() < needed) dialog->resize(needed, dialog->height());
  return false;
}

}  // namespace ordwell::gui
