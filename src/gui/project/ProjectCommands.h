#pragma once
// The project commands of the main window: new, open, save, save as, save all and the close
// question, keeping the panes, documents, recent files and LastProject in step with the project.
#include <QObject>
#include <QString>
#include <functional>
#include <string>

#include "core/project/NewProjectChecks.h"

namespace ordwell::gui {

class App;
class DocumentManager;
class MainFrame;
class ProjectPanes;

class ProjectCommands : public QObject {
  Q_OBJECT
 public:
  ProjectCommands(App& app, MainFrame& frame, DocumentManager& documents, QObject* parent = nullptr);

  void SetPanes(ProjectPanes* panes) { panes_ = panes; }
  ProjectPanes* panes() const { return panes_; }

  bool ConfirmCloseProject();
  void CloseProjectViews();
  void OpenProject(const std::string& path);
  // Reads a project into the empty model (start-up, and opening after the old one was closed).
  bool ReadIntoEmptyProject(const std::string& path);
  void OpenProjectDialog();
  void OpenAnyDialog();
  bool SaveProject();
  bool SaveProjectAs();
  void SaveAll();
  void NewProject();

  // Dialogs, replaceable so that tests never block. Empty strings mean cancelled.
  std::function<NewProjectChoice()> askNewProject;
  std::function<QString(const QString& folder)> chooseProjectToOpen;
  std::function<QString(const QString& folder)> chooseFileToOpen;  // project or source file
  std::function<QString(const QString& folder)> chooseProjectToSave;

 private:
  void AfterProjectChanged();
  void SetLastProject(const std::string& path);
  bool CreateNewSourceFile(const std::string& path);
  void AddMainFile(const std::string& path);
  void AddStickyIncludes();

  App& app_;
  MainFrame& frame_;
  DocumentManager& documents_;
  ProjectPanes* panes_ = nullptr;
};

}  // namespace ordwell::gui
