/*
 * Shows a prompt as a blocking QMessageBox and turns the pressed button into a PromptAnswer.
 * Caption, icon and button set are translated first; then exec runs the box and its result is
 * mapped back.
 */
#include "gui/app/QtPrompter.h"

#include <QMessageBox>

#include "gui/app/QtText.h"

namespace ordwell::gui {

PromptAnswer QtPrompter::Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                             const std::string& caption) {
  // The QPointer turns null once the owner is destroyed, and the box then opens without a parent.
  QMessageBox box(owner_);
  box.setWindowTitle(caption.empty() ? QString(kProgramCaption) : ToQString(caption));
  box.setText(ToQString(text));
  switch (icon) {
    case PromptIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case PromptIcon::Information: box.setIcon(QMessageBox::Information); break;
    case PromptIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case PromptIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case PromptIcon::Question: box.setIcon(QMessageBox::Question); break;
  }
  switch (buttons) {
    case PromptButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
    case PromptButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
    case PromptButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
    case PromptButtons::YesNoCancel:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      break;
  }
  // Anything other than Yes, No or Ok counts as Cancel, so a caller that offers Cancel needs no
  // further case for a dismissed box.
  switch (box.exec()) {
    case QMessageBox::Yes: return PromptAnswer::Yes;
    case QMessageBox::No: return PromptAnswer::No;
    case QMessageBox::Ok: return PromptAnswer::Ok;
    default: return PromptAnswer::Cancel;
  }
}

}  // namespace ordwell::gui
