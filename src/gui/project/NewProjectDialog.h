#pragma once
// The "New Project" dialog: a template, the project's name and location, whether to make a folder
// named after the project and whether to add the sticky includes. It checks the location before it
// closes; the new-project command builds the project from its choice.
#include <QDialog>
#include <functional>
#include <string>

#include "core/project/NewProjectChecks.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ordwell {
class Prompter;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class NewProjectDialog : public QDialog {
  Q_OBJECT
 public:
  // templatesFolder: where the project templates lie, ending with '/'.
  NewProjectDialog(const EditorSettings& settings, Prompter& prompter, std::string templatesFolder,
                   QWidget* parent = nullptr);

  // What the user decided, valid once the dialog has closed.
  const NewProjectChoice& choice() const { return choice_; }

  // The folder browser (start folder) -> chosen folder, empty when cancelled; replaceable so that
  // tests never block.
  std::function<QString(const QString& start)> chooseFolder;

  QListWidget* templates() const { return templates_; }
  QLineEdit* nameEdit() const { return name_; }
  QLineEdit* locationEdit() const { return location_; }
  QCheckBox* createDirectory() const { return createDirectory_; }
  QCheckBox* addStickyIncludes() const { return stickyIncludes_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* skipButton() const { return skip_; }
  QPushButton* cancelButton() const { return cancel_; }

 private:
  void UpdateOk();
  void Browse();
  void TryCreate();
  void Skip();
  void Cancel();

  const EditorSettings& settings_;
  Prompter& prompter_;
  std::string templatesFolder_;
  NewProjectChoice choice_;
  QListWidget* templates_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLineEdit* location_ = nullptr;
  QCheckBox* createDirectory_ = nullptr;
  QCheckBox* stickyIncludes_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* skip_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace ordwell::gui
