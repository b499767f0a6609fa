#pragma once
// The file dialogs and the "New Project" dialog that answer the project session's questions.
#include "core/project/ProjectSession.h"

class QWidget;

namespace ordwell::gui {

class App;

class ProjectDialogs : public PathChooser {
 public:
  ProjectDialogs(App& app, QWidget& parent) : app_(app), parent_(parent) {}

  NewProjectChoice AskNewProject() override;
  std::string ChooseProjectToOpen(const std::string& folder) override;
  std::string ChooseFileToOpen(const std::string& folder) override;
  std::string ChooseProjectToSave(const std::string& folder) override;
  std::string ChooseNewSourceFile(const std::string& folder) override;
  std::string ChooseSourceFile(const std::string& title, const std::string& folder) override;
  std::string ChooseDocumentToSave(const std::string& folder, const std::string& name) override;

 private:
  App& app_;
  QWidget& parent_;
};

}  // namespace ordwell::gui
