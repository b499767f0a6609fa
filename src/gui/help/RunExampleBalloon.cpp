/*
 * Shows a small frameless window under a given widget and hides it by a single-shot timer or a
 * mouse press, whichever comes first. The same balloon can be shown again.
 */
#include "gui/help/RunExampleBalloon.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

namespace ordwell::gui {

RunExampleBalloon::RunExampleBalloon(QWidget* parent) : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint) {
  setObjectName("runExampleBalloon");
  setFrameShape(QFrame::Box);
  // Keeps the keyboard focus where the user is working.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setPalette(QToolTip::palette());
  setAutoFillBackground(true);
  setMaximumWidth(500);
  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(24, 24));
  auto* title = new QLabel("<b>Run Example</b>", this);
  auto* text = new QLabel("You can run this source code and any other by clicking here when an example is open", this);
  text->setWordWrap(true);
  auto* layout = new QGridLayout(this);
  layout->addWidget(icon, 0, 0, Qt::AlignTop);
  layout->addWidget(title, 0, 1);
  layout->addWidget(text, 1, 1);
  hideTimer_ = new QTimer(this);
  hideTimer_->setSingleShot(true);
  hideTimer_->setInterval(kShowMilliseconds);
  connect(hideTimer_, &QTimer::timeout, this, &QWidget::hide);
}

void RunExampleBalloon::ShowAt(QWidget* anchor) {
  if (!anchor || !anchor->isVisible()) return;
  // The size is settled before the balloon is placed with its top left corner at the anchor's
  // lower left, in screen coordinates.
  adjustSize();
  move(anchor->mapToGlobal(QPoint(0, anchor->height())));
  show();
  raise();
  // Starting a running timer restarts it, so a second call gives the full 4000 milliseconds again.
  hideTimer_->start();
}

void RunExampleBalloon::mousePressEvent(QMouseEvent*) {
  hideTimer_->stop();
  hide();
}

}  // namespace ordwell::gui
