#pragma once
// The program's single top-level window: menus, toolbars, status bar, docking panes, the tabbed
// document area, looks and the commands that belong to no document.
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/app/CommandId.h"

class QLabel;
class QMenu;
class QTimer;
class QToolBar;

namespace ordwell {
class PluginEvents;
class ProjectSession;
class SemanticParser;
}  // namespace ordwell

namespace ordwell::gui {

class App;
class BuildCommands;
class CWorkSpaceBar;
class CWorkSpaceBar2;
class ClassView;
class CursorBar;
class MediaBar;
class ToDoWindow;
class DocumentArea;
class DocumentManager;
class HelpBrowser;
class FrameProjectViews;
class PluginCommands;
class ProjectDialogs;
class COptionsDlg;
class QtFrameEvents;
class SearchCommands;
class StatusPanes;
class RunExampleBalloon;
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
  StatusPanes& statusPanes() { return *statusPanes_; }
  QString CaretPositionText() const;

  QAction* Action(CommandId id) const;
  // Runs a command as if the user chose it; unknown or disabled commands do nothing.
  void Execute(CommandId id);
  void UpdateCommandStates();
  void RefreshRecentFiles();
  // Restores the saved layout and shortcuts, then shows the window.
  void RestorePlacement();
  DocumentArea& documentArea() { return *documentArea_; }
  DocumentManager& documents() { return *documents_; }
  ProjectSession& projectSession() { return *projectSession_; }
  ClassView& classView() { return *classView_; }
  CWorkSpaceBar& explorer() { return *explorer_; }
  CWorkSpaceBar2& properties() { return *properties_; }
  MediaBar& mediaBar() { return *mediaBar_; }
  CursorBar& cursorBar() { return *cursorBar_; }
  ToDoWindow& toDoWindow() { return *toDoWindow_; }
  SemanticParser& parser() { return *parser_; }
  QtFrameEvents& frameEvents() { return *frameEvents_; }
  BuildCommands& buildCommands() { return *buildCommands_; }
  SearchCommands& searchCommands() { return *searchCommands_; }
  HelpBrowser& helpBrowser() { return *helpBrowser_; }
  PluginCommands& plugins() { return *plugins_; }
  QToolBar* standardToolBar() const { return standardToolBar_; }
  QToolBar* editToolBar() const { return editToolBar_; }

  // Analyses every file of the project on a worker (after a project was read).
  void AnalyseProject();
  // The periodic analysis of the active source view.
  void AnalyseActiveView();

  // Activates the open document of the file (by name) or opens it, then shows the 1-based line.
  void OpenFileAtLine(const std::string& path, int line);
  // F1 and Command Help: a page of the installation's help, by the OpenHelpInNewTab rule.
  void OpenHelpPage(const std::string& page);
  // Points the run-example balloon at Compile and Run (the first example page of a help tab).
  void ShowRunExampleBalloon();

  // The Options dialog, wired to the open editors and the look.
  std::unique_ptr<COptionsDlg> NewOptionsDialog();

  // The look: a command identifier of the look table (unknown ones install nothing but persist).
  void ApplyLook(int id);
  int look() const { return look_; }
  void SetFullScreen(bool on);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceForScreen();  // the window's place while it has no saved geometry
  QAction* AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& keys = {});
  // A command that acts on the active source view.
  QAction* AddViewCommand(QMenu* menu, CommandId id, const QString& text, void (View::*method)(),
                          const QKeySequence& keys = {});
  void CreateFileMenu();
  void CreateEditMenu();
  void CreateCompileMenu();
  void CreateViewMenu();
  void CreateToolsMenu();
  void CreateHelpMenu();
  void CreateBrowserMenu();
  void CreateToolBars();
  void CreateStatusBar();
  void CreateProjectPanes();
  void CreateCodeView();
  void ShowTabMenu(QWidget* page, const QPoint& globalPos);
  void UpdateTitle();
  void UpdateLockPanes();
  // "Options...": then reads the keywords of an installation that the dialog has just pointed
  // QXPLocation at.
  void RunOptions();
  bool KeywordFolderExists() const;

  App& app_;
  // Told of document, project and build events once the plug-in host exists; null until then.
  PluginEvents* pluginEvents_ = nullptr;
  std::map<CommandId, QAction*> actions_;
  DocumentArea* documentArea_ = nullptr;
  DocumentManager* documents_ = nullptr;
  std::unique_ptr<FrameProjectViews> projectViews_;
  std::unique_ptr<ProjectDialogs> projectDialogs_;
  std::unique_ptr<ProjectSession> projectSession_;
  QtFrameEvents* frameEvents_ = nullptr;
  SearchCommands* searchCommands_ = nullptr;
  ClassView* classView_ = nullptr;
  CWorkSpaceBar* explorer_ = nullptr;
  CWorkSpaceBar2* properties_ = nullptr;
  MediaBar* mediaBar_ = nullptr;
  CursorBar* cursorBar_ = nullptr;
  ToDoWindow* toDoWindow_ = nullptr;
  std::unique_ptr<SemanticParser> parser_;
  QLabel* statusText_ = nullptr;
  StatusPanes* statusPanes_ = nullptr;
  QLabel* parserIndicator_ = nullptr;
  QLabel* lockPanes_[3] = {};
  QMenu* recentMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QToolBar* standardToolBar_ = nullptr;
  QToolBar* editToolBar_ = nullptr;
  QToolBar* browserToolBar_ = nullptr;
  QMenu* browserMenu_ = nullptr;
  HelpBrowser* helpBrowser_ = nullptr;
  RunExampleBalloon* balloon_ = nullptr;  // created on first use
  QTimer* analysisTimer_ = nullptr;       // the active view's periodic analysis
  QTimer* outsideChangeTimer_ = nullptr;  // every open document checks its file on disk
  QTimer* idleTimer_ = nullptr;           // command states and lock keys
  int look_ = 0;
  bool applicationActive_ = false;
  std::vector<QPointer<QWidget>> hiddenByFullScreen_;  // the toolbars and panes to show again
  std::string projectName_;
  QMenu* pluginsMenu_ = nullptr;
  // Outlives the build workers below, which tell it of events until they end.
  std::unique_ptr<PluginCommands> plugins_;
  // Last, so that it goes first: its build workers report to the panes and events above.
  std::unique_ptr<BuildCommands> buildCommands_;
};

}  // namespace ordwell::gui
