/*
 * Asks for one line of text and keeps the answer in result_, which starts as the initial text and
 * changes only on OK.
 */
#include "gui/build/InputDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ordwell::gui {

InputDialog::InputDialog(const QString& prompt, const QString& initialText, QWidget* owner)
    : QDialog(owner), result_(initialText) {
  setWindowTitle("Input");
  setObjectName("InputDialog");
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(prompt, this);
  label->setObjectName("prompt");
  layout->addWidget(label);
  edit_ = new QLineEdit(initialText, this);
  // Typing replaces the initial text at once.
  edit_->selectAll();
  layout->addWidget(edit_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // QDialog::accept is virtual, so OK reaches the override below.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  label->setBuddy(edit_);
  edit_->setFocus();
  setMinimumWidth(380);
}

void InputDialog::accept() {
  // Stored before the dialog closes, so result() is ready when exec returns.
  result_ = edit_->text();
  QDialog::accept();
}

}  // namespace ordwell::gui
