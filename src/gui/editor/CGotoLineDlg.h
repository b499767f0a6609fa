#pragma once
// The "Go To" dialog: asks for a line number, for Go To Line and Go To Project Line.
#include <QDialog>
#include <optional>

class QLineEdit;

namespace ordwell {
class Prompter;
}

namespace ordwell::gui {

class CGotoLineDlg : public QDialog {
  Q_OBJECT
 public:
  CGotoLineDlg(Prompter& prompter, QWidget* parent = nullptr);

  // The number entered, once the dialog was accepted.
  int line() const { return line_; }
  QLineEdit* numberEdit() const { return number_; }

  // Shows the dialog; the number, or nothing when it was closed.
  static std::optional<int> Ask(Prompter& prompter, QWidget* parent);

 private:
  void GoTo();

  Prompter& prompter_;
  QLineEdit* number_ = nullptr;
  int line_ = 0;
};

}  // namespace ordwell::gui
