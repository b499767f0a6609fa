#pragma once
// Gives the keys back to the window below when one of the program's dialogs or message boxes
// closes. A window manager does this by itself; without one (a bare X server, some kiosk set-ups)
// the frame stayed inactive and its shortcuts dead until the user clicked into it.

#include <QObject>

namespace ordwell::gui {

class FocusReturn : public QObject {
  Q_OBJECT
 public:
  // Watches every window of the application; lives as long as parent.
  explicit FocusReturn(QObject* parent);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ordwell::gui
