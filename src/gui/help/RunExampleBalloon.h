#pragma once
// The "Run Example" balloon: a tip that points at the compile-and-run button the first time a help
// tab shows an example page, and hides itself after four seconds.
#include <QFrame>

class QTimer;

namespace ordwell::gui {

class RunExampleBalloon : public QFrame {
  Q_OBJECT
 public:
  static constexpr int kShowMilliseconds = 4000;

  explicit RunExampleBalloon(QWidget* parent);

  // Shows the balloon with its stem at the lower left of anchor and (re)starts the hide timer; an
  // anchor that is not on screen shows nothing.
  void ShowAt(QWidget* anchor);
  QTimer* hideTimer() const { return hideTimer_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QTimer* hideTimer_;
};

}  // namespace ordwell::gui
