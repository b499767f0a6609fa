/*
 * Turns each question about a path into a modal Qt file dialog over the parent window, and the
 * new-project question into a dialog of its own. Text goes in through ToQString and comes back
 * through ToUtf8, so callers deal only in std::string. The path methods open, create or save
 * nothing themselves: they return the chosen path, and an empty string means the user cancelled.
 */
#include "gui/project/ProjectDialogs.h"

#include <QFileDialog>

#include "gui/app/QtText.h"
#include "gui/project/NewProjectDialog.h"

namespace ordwell::gui {
namespace {
const char* const kProjectFilter = "Editor Project Files (*.qxpro)";
const char* const kAnyFilter =
    "Supported Files (*.qxpro *.qxa);;Editor Project Files (*.qxpro);;Editor Source Files (*.qxa)";
const char* const kSourceFilter = "Qubrix Source Files (*.qxa)";
const char* const kNewSourceFilter = "Qubrix Professional Source Files (*.qxa)";
const char* const kDocumentFilter = "Qubrix Professional Editor Files (*.qxa)";
}  // namespace

NewProjectChoice ProjectDialogs::AskNewProject() {
  NewProjectDialog dialog(settings_, prompter_, templatesFolder_, &parent_);
  // What exec returns is not looked at: the choice read afterwards is all the caller learns, a
  // cancel included.
  dialog.exec();
  return dialog.choice();
}

std::string ProjectDialogs::ChooseProjectToOpen(const std::string& folder) {
  return ToUtf8(QFileDialog::getOpenFileName(&parent_, "Open Project", ToQString(folder), kProjectFilter));
}

std::string ProjectDialogs::ChooseFileToOpen(const std::string& folder) {
  return ToUtf8(QFileDialog::getOpenFileName(&parent_, "Open", ToQString(folder), kAnyFilter));
}

std::string ProjectDialogs::ChooseProjectToSave(const std::string& folder) {
  return ToUtf8(QFileDialog::getSaveFileName(&parent_, "Save Project As", ToQString(folder), kProjectFilter));
}

std::string ProjectDialogs::ChooseNewSourceFile(const std::string& folder) {
  // A dialog object rather than the static call, because only an object can be given a default
  // suffix: typing "main" returns "main.qxa".
  QFileDialog dialog(&parent_, "Add New File", ToQString(folder), kNewSourceFilter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix("qxa");
  return dialog.exec() == QDialog::Accepted ? ToUtf8(dialog.selectedFiles().value(0)) : std::string();
}

std::string ProjectDialogs::ChooseSourceFile(const std::string& title, const std::string& folder) {
  return ToUtf8(QFileDialog::getOpenFileName(&parent_, ToQString(title), ToQString(folder), kSourceFilter));
}

std::string ProjectDialogs::ChooseDocumentToSave(const std::string& folder, const std::string& name) {
  // Folder and name are joined as they are, so folder must end with its separator: "C:/Work/" and
  // "a.qxa" give "C:/Work/a.qxa".
  return ToUtf8(QFileDialog::getSaveFileName(&parent_, "Save As", ToQString(folder + name), kDocumentFilter));
}

}  // namespace ordwell::gui
