#pragma once
// The key-code helper ("Keystate Tool"): shows the scan code and the character code of each key
// pressed in it, and inserts a key-state call with the scan code into the active source view.
#include <QWidget>
#include <functional>
#include <string>

#include "core/editor/KeywordCase.h"

class QKeySequence;
class QPushButton;

namespace ordwell::gui {

// The PC keyboard's set-1 scan code (A is 30, Escape 1) of a key event's native scan code, which
// on X11 and Wayland is the kernel's key code plus 8; 0 for keys without one. Extended keys give
// their code without the 0xE0 prefix.
int Set1ScanCode(unsigned nativeScanCode);
// The text Insert puts in: the key-state call in the preferred keyword casing.
std::string KeystateCall(int scanCode, KeywordCasing casing);

class KeystateChild : public QWidget {
  Q_OBJECT
 public:
  explicit KeystateChild(QWidget* parent = nullptr);

  int scanCode() const { return scanCode_; }
  int characterCode() const { return characterCode_; }
  QString ValueText() const;
  QPushButton& insertButton() const { return *insert_; }

  // Keys of the main window's shortcuts, which are consumed here and show no value.
  std::function<bool(const QKeySequence&)> isMainShortcut;
  // The Insert command: puts the text into the active source view, if there is one.
  std::function<void(int scanCode)> insert;

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  int scanCode_ = 0;
  int characterCode_ = 0;
  QPushButton* insert_;
};

class KeystateWindow : public QWidget {
  Q_OBJECT
 public:
  // A window of its own, centred on the screen, freed when closed or when its owner goes.
  explicit KeystateWindow(QWidget* owner);
  KeystateChild& child() const { return *child_; }

 private:
  KeystateChild* child_;
};

}  // namespace ordwell::gui
