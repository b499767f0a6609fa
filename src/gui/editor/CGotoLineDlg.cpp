/*
 * Asks for an integer in a modal dialog and returns it, or nothing when the dialog is closed. Ask
 * runs the dialog, and GoTo checks the text and accepts only a number, so line() is meaningful
 * only after acceptance.
 */
#include "gui/editor/CGotoLineDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/app/Prompter.h"

namespace ordwell::gui {

CGotoLineDlg::CGotoLineDlg(Prompter& prompter, QWidget* parent) : QDialog(parent), prompter_(prompter) {
  setWindowTitle("Go To");
  setObjectName("GoToDialog");
  auto* label = new QLabel("&Enter line number:", this);
  number_ = new QLineEdit("1", this);
  number_->setObjectName("lineNumber");
  number_->selectAll();
  label->setBuddy(number_);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* go = buttons->addButton("&Go To", QDialogButtonBox::AcceptRole);
  go->setDefault(true);
  buttons->addButton("Close", QDialogButtonBox::RejectRole);
  // The button calls GoTo instead of accept, which lets a bad entry keep the dialog open.
  connect(go, &QPushButton::clicked, this, &CGotoLineDlg::GoTo);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addWidget(label);
  row->addWidget(number_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}

void CGotoLineDlg::GoTo() {
  bool ok = false;
  // Surrounding blanks are dropped, so " 42 " gives 42, while an empty text, "4x" or a number too
  // large for int fails. Zero and negative numbers pass; the range is left to the caller.
  const int line = number_->text().trimmed().toInt(&ok);
  if (!ok) {
    // As the platform's number check does: say so and keep the dialog open.
    prompter_.Tell("Please enter an integer.", PromptIcon::Warning, "Go To");
    number_->setFocus();
    number_->selectAll();
    return;
  }
  line_ = line;
  accept();
}

std::optional<int> CGotoLineDlg::Ask(Prompter& prompter, QWidget* parent) {
  CGotoLineDlg dialog(prompter, parent);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.line();
}

}  // namespace ordwell::gui
