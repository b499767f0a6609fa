#pragma once
// Makes every dialog and message box of the program at least as wide as its title needs beside the
// title bar's buttons, so that the window manager never cuts it ("About Qubrix Profess...").
#include <QObject>

namespace ordwell::gui {

class WholeDialogTitles : public QObject {
  Q_OBJECT
 public:
  // Watches every window of the application; lives as long as parent.
  explicit WholeDialogTitles(QObject* parent);

  // The room a title bar takes beside the title: its buttons and margins.
  static constexpr int kTitleBarButtons = 120;
  static int WidthForTitle(const QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ordwell::gui
