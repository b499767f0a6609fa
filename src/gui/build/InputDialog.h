#pragma once
// The editor's one-line text prompt ("Input"): a label with the prompt, an edit, OK and Cancel.
#include <QDialog>

class QLineEdit;

namespace ordwell::gui {

class InputDialog : public QDialog {
  Q_OBJECT
 public:
  InputDialog(const QString& prompt, const QString& initialText, QWidget* owner);

  // After the dialog: the edit's text when OK was pressed (even empty), else the initial text.
  QString result() const { return result_; }
  QLineEdit* edit() const { return edit_; }

  void accept() override;  // OK

 private:
  QLineEdit* edit_;
  QString result_;
};

}  // namespace ordwell::gui
