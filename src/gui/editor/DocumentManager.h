#pragma once
// The open source documents of the main window: creating, opening, saving and closing them, the
// tabs they live in, and what the rest of the program asks of them.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "core/project/DocumentHost.h"
#include "gui/editor/EditorServices.h"
#include "gui/editor/ViewHost.h"

namespace ordwell {
class PluginEvents;
}

namespace ordwell::gui {

class ChildFrame;
class DocumentArea;
class View;

class DocumentManager : public QObject, public DocumentHost, public ViewHost {
  Q_OBJECT
 public:
  DocumentManager(const EditorSettings& settings, ProjectModel& project, Prompter& prompter, DocumentArea& area,
                  QObject* parent = nullptr);
  // Documents opened from now on tell these plug-ins of their reads and writes (null: none).
  void SetPluginEvents(PluginEvents* plugins) { plugins_ = plugins; }

  // The language services every new editor gets (and open editors, when they change).
  void SetEditorServices(EditorServices services);

  ChildFrame* NewDocument();
  ChildFrame* OpenPath(const std::string& path);  // activates an open document of the same path
  void OpenWithDialog();
  bool SaveFrame(ChildFrame* frame);
  // Asks the save question of a modified document; false when the user cancels.
  bool ConfirmClose(ChildFrame* frame);
  void CloseFrame(ChildFrame* frame);
  // Asks for every modified document; false when the user cancels (nothing is closed then).
  bool CloseAll();
  void CheckForOutsideChanges();
  void ApplyEditorSettings();
  void ReclassifyAll();

  ChildFrame* ActiveFrame() const;
  View* ActiveView() const;
  std::vector<ChildFrame*> Frames() const;
  ChildFrame* FindByPath(const std::string& path) const;
  void Activate(ChildFrame* frame);

  // DocumentHost
  void CloseAllSourceDocuments() override;
  bool OpenSourceDocument(const std::string& path) override;
  void CloseSourceDocument(const std::string& path) override;
  void MoveSourceDocument(const std::string& from, const std::string& to) override;
  std::vector<SourceDocument*> OpenSourceDocuments() override;

  // ViewHost
  const EditorSettings& settings() const override;
  ProjectModel& project() override;
  Prompter& prompter() override;
  EditorServices editorServices() override { return services_; }
  void OpenFileAtLine(const std::string& path, int line) override;
  std::vector<ReturnPosition>& returnStack() override { return returnStack_; }

 Q_SIGNALS:
  void activeDocumentChanged();
  void projectFileRenamed(const std::string& oldPath, const std::string& newPath);
  // A document without a file is being saved: the owner asks for a name and saves it there.
  void saveAsRequested(ChildFrame* frame, bool* saved);

 private:
  ChildFrame* CreateFrame();
  void RemoveFrame(ChildFrame* frame);

  const EditorSettings& settings_;
  ProjectModel& project_;
  Prompter& prompter_;
  PluginEvents* plugins_ = nullptr;
  DocumentArea& area_;
  EditorServices services_;
  std::vector<ReturnPosition> returnStack_;
  int untitledCount_ = 0;
};

}  // namespace ordwell::gui
