#include "gui/frame/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "core/analysis/OutlineParser.h"
#include "core/app/Startup.h"
#include "core/language/ClassifyWord.h"
#include "core/analysis/SemanticParser.h"
#include "core/project/ProjectModel.h"
#include "gui/analysis/ClassView.h"
#include "gui/app/App.h"
#include "gui/app/Profile.h"
#include "gui/app/QtText.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DialectServices.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/QtFrameEvents.h"

namespace ordwell::gui {

MainFrame::MainFrame(App& app) : app_(app) {
  setObjectName("MainFrame");
  setAcceptDrops(true);
  documentArea_ = new QTabWidget(this);
  documentArea_->setObjectName("documentArea");
  documentArea_->setDocumentMode(true);
  documentArea_->setTabsClosable(true);
  documentArea_->setMovable(true);
  setCentralWidget(documentArea_);
  documents_ = new DocumentManager(app_, *documentArea_, this);
  connect(documents_, &DocumentManager::activeDocumentChanged, this, [this] {
    UpdateTitle();
    UpdateCommandStates();
  });

  statusText_ = new QLabel(this);
  statusText_->setObjectName("statusText");
  statusBar()->addWidget(statusText_, 1);
  statusBar()->setObjectName("statusBar");
  parserIndicator_ = new QLabel(this);
  parserIndicator_->setToolTip("Semantic Parser Indicator");
  parserIndicator_->setFixedWidth(20);
  statusBar()->addPermanentWidget(parserIndicator_);

  frameEvents_ = new QtFrameEvents(this);
  frameEvents_->onParserIndicator = [this](bool running) {
    parserIndicator_->setPixmap(running ? style()->standardIcon(QStyle::SP_BrowserReload).pixmap(16, 16) : QPixmap());
  };
  CreateCodeView();

  CreateFileMenu();
  CreateEditMenu();
  QMenu* tools = menuBar()->addMenu("&Tools");
  QAction* rebuild = AddCommand(tools, CommandId::RebuildKeywords, "Rebuild Keywords");
  rebuild->setStatusTip("Rebuild the keywords to enable highlighting of plugin commands that you have installed");
  connect(rebuild, &QAction::triggered, this, [this] { app_.RebuildKeywords(); });
  QMenu* help = menuBar()->addMenu("&Help");
  connect(AddCommand(help, CommandId::About, "&About Qubrix Professional Editor..."), &QAction::triggered, this,
          [this] { app_.ShowAbout(); });
  CreateEditToolBar();

  analysisTimer_ = new QTimer(this);
  connect(analysisTimer_, &QTimer::timeout, this, &MainFrame::AnalyseActiveView);
  analysisTimer_->start(10000);
  outsideChangeTimer_ = new QTimer(this);
  connect(outsideChangeTimer_, &QTimer::timeout, documents_, &DocumentManager::CheckForOutsideChanges);
  outsideChangeTimer_->start(10000);
  commandStateTimer_ = new QTimer(this);
  connect(commandStateTimer_, &QTimer::timeout, this, &MainFrame::UpdateCommandStates);
  commandStateTimer_->start(250);

  fileDialogFolder_ = app_.settings.QXPLocation + "Projects/";
  resize(1100, 760);
  UpdateCommandStates();
}

MainFrame::~MainFrame() = default;

void MainFrame::CreateCodeView() {
  classView_ = new ClassView(app_.codeItems, app_.settings, app_.prompter, this);
  addDockWidget(Qt::LeftDockWidgetArea, classView_);
  parser_ = std::make_unique<SemanticParser>(app_.codeItems, *frameEvents_, *classView_);
  documents_->SetEditorServices(DialectServices(app_.settings, app_.keywords, app_.codeItems, *parser_, *this));
  classView_->goToLine = [this](int line) {
    if (View* view = documents_->ActiveView()) {
      view->GoToLineAndHighlight(line);
      view->setFocus();
    }
  };
  classView_->refreshed = [this] { documents_->ReclassifyAll(); };
  connect(documents_, &DocumentManager::activeDocumentChanged, this, [this] {
    parser_->ForgetViewLength();
    AnalyseActiveView();
  });
}

void MainFrame::AnalyseProject() {
  std::vector<std::string> files;
  for (const ProjectFile& file : app_.project.files()) files.push_back(file.path);
  parser_->SetAbort(false);
  parser_->AnalyseProject(std::move(files));
}

void MainFrame::AnalyseActiveView() {
  View* view = documents_->ActiveView();
  ActiveSourceView active;
  if (view) {
    EditorControl* control = view->control();
    active.path = view->document()->path();
    active.length = static_cast<std::size_t>(control->length());
    active.text = [control] { return control->Text8(); };
  }
  const bool applicationActive = QGuiApplication::applicationState() == Qt::ApplicationActive;
  parser_->AnalyseActiveView(app_.settings, applicationActive, view ? &active : nullptr);
}

QAction* MainFrame::AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& keys) {
  auto* action = new QAction(text, this);
  action->setData(static_cast<int>(id));
  if (!keys.isEmpty()) action->setShortcut(keys);
  if (menu) menu->addAction(action);
  actions_[id] = action;
  return action;
}

QAction* MainFrame::AddViewCommand(QMenu* menu, CommandId id, const QString& text, void (View::*method)(),
                                   const QKeySequence& keys) {
  QAction* action = AddCommand(menu, id, text, keys);
  connect(action, &QAction::triggered, this, [this, method] {
    if (View* view = documents_->ActiveView()) (view->*method)();
  });
  return action;
}

void MainFrame::CreateFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  QMenu* newMenu = file->addMenu("&New");
  connect(AddCommand(newMenu, CommandId::NewFile, "File\tCtrl+N", QKeySequence("Ctrl+N")), &QAction::triggered,
          documents_, &DocumentManager::NewDocument);
  QMenu* openMenu = file->addMenu("&Open");
  connect(AddCommand(openMenu, CommandId::OpenFile, "File...\tCtrl+O", QKeySequence("Ctrl+O")), &QAction::triggered,
          documents_, &DocumentManager::OpenWithDialog);
  connect(AddCommand(file, CommandId::Close, "&Close"), &QAction::triggered, this,
          [this] {
            if (ChildFrame* frame = documents_->ActiveFrame(); frame && documents_->ConfirmClose(frame))
              documents_->CloseFrame(frame);
          });
  file->addSeparator();
  connect(AddCommand(file, CommandId::Save, "&Save\tCtrl+S", QKeySequence("Ctrl+S")), &QAction::triggered, this,
          [this] { documents_->SaveFrame(documents_->ActiveFrame()); });
  connect(AddCommand(file, CommandId::SaveAs, "Save &As..."), &QAction::triggered, this,
          [this] { documents_->SaveFrameAs(documents_->ActiveFrame()); });
  file->addSeparator();
  AddViewCommand(file, CommandId::Print, "&Print...\tCtrl+P", &View::Print, QKeySequence("Ctrl+P"));
  file->addSeparator();
  recentMenu_ = file->addMenu("Recent &Projects");
  RefreshRecentFiles();
  file->addSeparator();
  connect(AddCommand(file, CommandId::Exit, "E&xit"), &QAction::triggered, this, &QWidget::close);
}

void MainFrame::CreateEditMenu() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  const auto onControl = [this](void (QsciScintilla::*method)()) {
    return [this, method] {
      if (View* view = documents_->ActiveView()) (view->control()->*method)();
    };
  };
  connect(AddCommand(edit, CommandId::Undo, "&Undo\tCtrl+Z", QKeySequence("Ctrl+Z")), &QAction::triggered, this,
          onControl(&QsciScintilla::undo));
  connect(AddCommand(edit, CommandId::Redo, "&Redo\tCtrl+Y", QKeySequence("Ctrl+Y")), &QAction::triggered, this,
          onControl(&QsciScintilla::redo));
  edit->addSeparator();
  QAction* cut = AddCommand(edit, CommandId::Cut, "Cu&t");
  cut->setShortcuts({QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")});
  connect(cut, &QAction::triggered, this, onControl(&QsciScintilla::cut));
  QAction* copy = AddCommand(edit, CommandId::Copy, "&Copy");
  copy->setShortcuts({QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")});
  connect(copy, &QAction::triggered, this, onControl(&QsciScintilla::copy));
  QAction* paste = AddCommand(edit, CommandId::Paste, "&Paste");
  paste->setShortcuts({QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")});
  connect(paste, &QAction::triggered, this, onControl(&QsciScintilla::paste));
  connect(AddCommand(edit, CommandId::SelectAll, "Select All\tCtrl+A", QKeySequence("Ctrl+A")), &QAction::triggered,
          this, [this] {
            if (View* view = documents_->ActiveView()) view->control()->selectAll();
          });
  edit->addSeparator();
  AddViewCommand(edit, CommandId::ToggleBookmark, "Toggle &Bookmark", &View::ToggleBookmark);
  AddViewCommand(edit, CommandId::NextBookmark, "Next Bookmark", &View::NextBookmark);
  AddViewCommand(edit, CommandId::PreviousBookmark, "Previous Bookmark", &View::PreviousBookmark);
  AddViewCommand(edit, CommandId::RemoveAllBookmarks, "Remove All Bookmarks", &View::RemoveAllBookmarks);
  edit->addSeparator();
  AddViewCommand(edit, CommandId::ToggleBreakpoint, "Insert/Remove Breakpoint", &View::ToggleBreakpoint);
  AddViewCommand(edit, CommandId::RemoveAllBreakpoints, "Remove All Breakpoints", &View::RemoveAllBreakpoints);
  edit->addSeparator();
  AddViewCommand(edit, CommandId::CommentSelection, "Comment Selection", &View::CommentSelection);
  AddViewCommand(edit, CommandId::UncommentSelection, "Uncomment Selection", &View::UncommentSelection);
  AddViewCommand(edit, CommandId::IncreaseIndent, "Increase Line Indent", &View::IncreaseIndent);
  AddViewCommand(edit, CommandId::DecreaseIndent, "Decrease Line Indent", &View::DecreaseIndent);
  edit->addSeparator();
  AddViewCommand(edit, CommandId::GoToDefinition, "Go To Definition", &View::GoToDefinition, QKeySequence("Shift+F2"));
  AddViewCommand(edit, CommandId::GoToLastLine, "Go To Last Line", &View::GoToLastLine, QKeySequence("Ctrl+Shift+F2"));
  AddViewCommand(edit, CommandId::InsertRgbColour, "Insert RGB Colour...", &View::InsertRgbColour);

  QMenu* outlining = edit->addMenu("Outlining");
  const auto onEditor = [this](void (EditorControl::*method)()) {
    return [this, method] {
      if (View* view = documents_->ActiveView()) (view->control()->*method)();
    };
  };
  connect(AddCommand(outlining, CommandId::HideSelection, "Hide Selection"), &QAction::triggered, this,
          onEditor(&EditorControl::HideSelection));
  connect(AddCommand(outlining, CommandId::StopHidingCurrent, "Stop Hiding Current"), &QAction::triggered, this,
          onEditor(&EditorControl::StopHidingCurrent));
  connect(AddCommand(outlining, CommandId::ToggleOutlining, "Toggle Outlining"), &QAction::triggered, this,
          onEditor(&EditorControl::ToggleOutlining));
  connect(AddCommand(outlining, CommandId::ToggleAllOutlining, "Toggle All Outlining"), &QAction::triggered, this,
          onEditor(&EditorControl::ToggleAllOutlining));
  connect(AddCommand(outlining, CommandId::CollapseToDefinitions, "Collapse to Definitions"), &QAction::triggered,
          this, onEditor(&EditorControl::CollapseToDefinitions));
  connect(AddCommand(outlining, CommandId::StopOutlining, "Stop Outlining"), &QAction::triggered, this,
          onEditor(&EditorControl::StopOutlining));
  outlining->addSeparator();
  QAction* enable = AddCommand(outlining, CommandId::EnableOutlining, "Enable Outlining");
  enable->setCheckable(true);
  connect(enable, &QAction::triggered, this, [this] {
    if (View* view = documents_->ActiveView()) view->control()->SetOutliningEnabled(!view->control()->OutliningEnabled());
  });
  QAction* automatic = AddCommand(outlining, CommandId::AutomaticOutlining, "Automatic Outlining");
  automatic->setCheckable(true);
  connect(automatic, &QAction::triggered, this, [this] {
    if (View* view = documents_->ActiveView())
      view->control()->SetAutomaticOutlining(!view->control()->AutomaticOutlining());
  });
  QAction* numbers = AddCommand(outlining, CommandId::LineNumbers, "Line Numbers");
  numbers->setCheckable(true);
  connect(numbers, &QAction::triggered, this, [this] {
    if (View* view = documents_->ActiveView()) view->control()->SetLineNumbersShown(!view->control()->LineNumbersShown());
  });
  for (QMenu* menu : {edit, outlining}) connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
}

void MainFrame::CreateEditToolBar() {
  editToolBar_ = addToolBar("Edit");
  editToolBar_->setObjectName("EditToolBar");
  editToolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto add = [this](CommandId id, const QString& label) {
    QAction* action = Action(id);
    action->setIconText(label);
    editToolBar_->addAction(action);
  };
  add(CommandId::DecreaseIndent, "Outdent");
  add(CommandId::IncreaseIndent, "Indent");
  editToolBar_->addSeparator();
  add(CommandId::CommentSelection, "Comment");
  add(CommandId::UncommentSelection, "Uncomment");
  editToolBar_->addSeparator();
  add(CommandId::ToggleBookmark, "Bookmark");
  add(CommandId::NextBookmark, "Next");
  add(CommandId::PreviousBookmark, "Previous");
  add(CommandId::RemoveAllBookmarks, "Clear");
}

void MainFrame::UpdateCommandStates() {
  View* view = documents_->ActiveView();
  EditorControl* control = view ? view->control() : nullptr;
  const bool outlining = control && control->OutliningEnabled();
  const bool automatic = control && control->AutomaticOutlining();
  const bool selection = control && control->HasSelection();
  const bool anyCollapse = !EnabledBlockTypes(app_.settings).empty();
  const auto set = [this](CommandId id, bool enabled) {
    if (QAction* action = Action(id)) action->setEnabled(enabled);
  };
  const auto check = [this](CommandId id, bool checked) {
    if (QAction* action = Action(id)) action->setChecked(checked);
  };
  // Everything of the Edit menu and the document commands act on a source view.
  for (const CommandId id :
       {CommandId::Close, CommandId::Save, CommandId::SaveAs, CommandId::Print, CommandId::Cut, CommandId::Copy,
        CommandId::Paste, CommandId::SelectAll, CommandId::ToggleBookmark, CommandId::NextBookmark,
        CommandId::PreviousBookmark, CommandId::RemoveAllBookmarks, CommandId::ToggleBreakpoint,
        CommandId::RemoveAllBreakpoints, CommandId::CommentSelection, CommandId::UncommentSelection,
        CommandId::IncreaseIndent, CommandId::DecreaseIndent, CommandId::InsertRgbColour, CommandId::EnableOutlining,
        CommandId::LineNumbers})
    set(id, view != nullptr);
  set(CommandId::Undo, control && control->isUndoAvailable());
  set(CommandId::Redo, control && control->isRedoAvailable());
  set(CommandId::GoToDefinition, view && view->CanGoToDefinition());
  set(CommandId::GoToLastLine, view && view->CanGoToLastLine());
  set(CommandId::HideSelection, outlining && !automatic && selection);
  set(CommandId::StopHidingCurrent, outlining && !automatic);
  set(CommandId::ToggleOutlining, outlining);
  set(CommandId::ToggleAllOutlining, outlining);
  set(CommandId::CollapseToDefinitions, outlining);
  set(CommandId::StopOutlining, outlining && automatic);
  set(CommandId::AutomaticOutlining, outlining && anyCollapse);
  check(CommandId::EnableOutlining, outlining);
  check(CommandId::AutomaticOutlining, automatic);
  check(CommandId::LineNumbers, control && control->LineNumbersShown());
}

QAction* MainFrame::Action(CommandId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::Execute(CommandId id) {
  if (QAction* action = Action(id); action && action->isEnabled()) action->trigger();
}

void MainFrame::RefreshRecentFiles() {
  recentMenu_->clear();
  const auto& entries = app_.recentFiles.entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    auto* action = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(Q(entries[i])));
    action->setData(static_cast<int>(CommandId::RecentFileFirst) + static_cast<int>(i));
    connect(action, &QAction::triggered, this, [this, i] { app_.OpenRecentFile(static_cast<int>(i)); });
  }
  recentMenu_->setEnabled(!entries.empty());
}

void MainFrame::SetProjectTitle(const std::string& name) {
  projectName_ = name;
  UpdateTitle();
}

void MainFrame::UpdateTitle() {
  QString title = QString(kFrameTitlePrefix) + " [" + Q(projectName_) + "]";
  if (ChildFrame* frame = documents_->ActiveFrame()) title += " - " + frame->doc()->title();
  setWindowTitle(title);
}

void MainFrame::SetStatusText(const QString& text) { statusText_->setText(text); }
QString MainFrame::StatusText() const { return statusText_->text(); }

void MainFrame::OpenFileAtLine(const std::string& path, int line) { documents_->OpenFileAtLine(path, line); }

void MainFrame::OpenHelpPage(const std::string& page) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(Q(HelpPagePath(app_.settings.QXPLocation, page))));
}

void MainFrame::RestorePlacement() {
  const QByteArray geometry = app_.profile().Value("WindowGeometry");
  if (geometry.isEmpty() || !restoreGeometry(geometry)) resize(1100, 760);
  restoreState(app_.profile().Value("WindowState"));
  show();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    const std::string path = S(url.toLocalFile());
    if (RecentFileList::IsProjectName(path))
      app_.OpenProjectPath(path);
    else
      documents_->OpenPath(path);
  }
  event->acceptProposedAction();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (!documents_->CloseAll()) {
    event->ignore();
    return;
  }
  parser_->SetAbort(true);
  parser_->ClearCodeItems();
  app_.profile().SetValue("WindowGeometry", saveGeometry());
  app_.profile().SetValue("WindowState", saveState());
  event->accept();
}

}  // namespace ordwell::gui
