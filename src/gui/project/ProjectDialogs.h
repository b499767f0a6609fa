#pragma once
// The file dialogs and the "New Project" dialog that answer the project session's questions.
#include <string>
#include <utility>

#include "core/project/ProjectSession.h"

class QWidget;

namespace ordwell::gui {

class ProjectDialogs : public PathChooser {
 public:
  // templatesFolder: where the new-project dialog finds the templates.
  ProjectDialogs(const EditorSettings& settings, Prompter& prompter, std::string templatesFolder, QWidget& parent)
      : settings_(settings), prompter_(prompter), templatesFolder_(std::move(templatesFolder)), parent_(parent) {}

  NewProjectChoice AskNewProject() override;
  std::string ChooseProjectToOpen(const std::string& folder) override;
  std::string ChooseFileToOpen(const std::string& folder) override;
  std::string ChooseProjectToSave(const std::string& folder) override;
  std::string ChooseNewSourceFile(const std::string& folder) override;
  std::string ChooseSourceFile(const std::string& title, const std::string& folder) override;
  std::string ChooseDocumentToSave(const std::string& folder, const std::string& name) override;

 private:
  const EditorSettings& settings_;
  Prompter& prompter_;
  std::string templatesFolder_;
  QWidget& parent_;
};

}  // namespace ordwell::gui
