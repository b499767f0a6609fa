#pragma once
// The program's single top-level window: menus, toolbars, status bar and the tabbed document area.
#include <QMainWindow>
#include <map>
#include <string>

#include "core/app/CommandId.h"

#include <memory>

class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;

namespace ordwell {
class SemanticParser;
}

namespace ordwell::gui {

class App;
class ClassView;
class QtFrameEvents;
class DocumentManager;
class View;

inline constexpr const char* kFrameTitlePrefix = "Qubrix Professional Editor";

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainFrame(App& app);
  ~MainFrame() override;

  // "Qubrix Professional Editor [name]", followed by the active document's title.
  void SetProjectTitle(const std::string& name);
  void SetStatusText(const QString& text);
  QString StatusText() const;
  void SetFileDialogFolder(const std::string& folder) { fileDialogFolder_ = folder; }
  const std::string& fileDialogFolder() const { return fileDialogFolder_; }

  QAction* Action(CommandId id) const;
  // Runs a command as if the user chose it; unknown or disabled commands do nothing.
  void Execute(CommandId id);
  void UpdateCommandStates();
  void RefreshRecentFiles();
  void RestorePlacement();
  QTabWidget* documentArea() const { return documentArea_; }
  DocumentManager& documents() { return *documents_; }
  ClassView& classView() { return *classView_; }
  SemanticParser& parser() { return *parser_; }
  QtFrameEvents& frameEvents() { return *frameEvents_; }

  // Analyses every file of the project on a worker (after a project was read).
  void AnalyseProject();
  // The periodic analysis of the active source view.
  void AnalyseActiveView();
  QToolBar* editToolBar() const { return editToolBar_; }

  // Activates the open document of the file (by name) or opens it, then shows the 1-based line.
  void OpenFileAtLine(const std::string& path, int line);
  // Opens a page of the installation's help.
  void OpenHelpPage(const std::string& page);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QAction* AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& keys = {});
  // A command that acts on the active source view.
  QAction* AddViewCommand(QMenu* menu, CommandId id, const QString& text, void (View::*method)(),
                          const QKeySequence& keys = {});
  void CreateFileMenu();
  void CreateEditMenu();
  void CreateEditToolBar();
  void CreateCodeView();
  void UpdateTitle();

  App& app_;
  std::map<CommandId, QAction*> actions_;
  QTabWidget* documentArea_ = nullptr;
  DocumentManager* documents_ = nullptr;
  QLabel* statusText_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QToolBar* editToolBar_ = nullptr;
  QtFrameEvents* frameEvents_ = nullptr;
  ClassView* classView_ = nullptr;
  std::unique_ptr<SemanticParser> parser_;
  QLabel* parserIndicator_ = nullptr;
  QTimer* analysisTimer_ = nullptr;       // the active view's periodic analysis
  QTimer* outsideChangeTimer_ = nullptr;  // every open document checks its file on disk
  QTimer* commandStateTimer_ = nullptr;
  std::string projectName_;
  std::string fileDialogFolder_;
};

}  // namespace ordwell::gui
