/*
 * Builds the editor's main window and routes its commands. The menu builders register their
 * actions by CommandId in one map, and the toolbars, shortcut dialogs, stored shortcuts and
 * UpdateCommandStates find them there. A triggered action goes to the active source view, the
 * active help tab or a service such as the project session or the builds; signals from these come
 * back to refresh the title, status bar and command states. Timers poll for outside file changes,
 * analysis and command states. closeEvent stores the layout and RestorePlacement reads it back.
 */
#include "gui/frame/MainFrame.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <algorithm>

#include "core/analysis/OutlineParser.h"
#include "core/analysis/SemanticParser.h"
#include "core/app/Startup.h"
#include "core/language/ClassifyWord.h"
#include "core/language/LoadKeywords.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "gui/analysis/ClassView.h"
#include "gui/app/DocumentArea.h"
#include "gui/app/Icons.h"
#include "gui/app/Looks.h"
#include "gui/app/Profile.h"
#include "gui/app/QtFrameEvents.h"
#include "gui/app/QtText.h"
#include "gui/build/BuildCommands.h"
#include "gui/build/COutputBar.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/Doc.h"
#include "gui/editor/DocumentManager.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/frame/App.h"
#include "gui/frame/DesktopIntegration.h"
#include "gui/frame/DialectServices.h"
#include "gui/frame/ExternalLibraries.h"
#include "gui/frame/FocusReturn.h"
#include "gui/frame/FrameProjectViews.h"
#include "gui/frame/PaneTabs.h"
#include "gui/frame/ShortcutsDialog.h"
#include "gui/frame/StatusPanes.h"
#include "gui/frame/WholeDialogTitles.h"
#include "gui/help/CHelp.h"
#include "gui/help/HelpBrowser.h"
#include "gui/help/HelpFindBar.h"
#include "gui/help/HelpFrame.h"
#include "gui/help/RunExampleBalloon.h"
#include "gui/options/COptionsDlg.h"
#include "gui/panes/CursorBar.h"
#include "gui/panes/MediaBar.h"
#include "gui/panes/ToDoWindow.h"
#include "gui/plugins/PluginCommands.h"
#include "gui/project/CWorkSpaceBar.h"
#include "gui/project/CWorkSpaceBar2.h"
#include "gui/project/ProjectDialogs.h"
#include "gui/search/SearchCommands.h"
#include "gui/tools/KeystateWindow.h"
#ifdef ORDWELL_NO_UPDATE_TOOL
#include "core/update/UpdateMessages.h"
#else
#include "gui/update/UpdateTool.h"
#endif
#include "platform/Folders.h"
#include "platform/KeyboardLocks.h"

namespace ordwell::gui {

// The order of the steps matters, as later ones use members that earlier ones set. The menus need
// the document manager, the session and the help browser; the toolbars need the menus' actions;
// the build commands need the frame events; the plug-ins need the output bar and the Plugins menu.
// Lambdas that mention members made further down read them when they run, not when they are
// connected.
MainFrame::MainFrame(App& app) : app_(app) {
  setObjectName("MainFrame");
  setAcceptDrops(true);
  setDockOptions(QMainWindow::AllowTabbedDocks | QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
  look_ = app_.profile().Integer("ApplicationLook", kDefaultLook);
  // The qualifier is needed because the member ApplyLook(int) hides the free function of the same
  // name. The member would also write the look back to the profile and touch documents_, which
  // does not exist yet.
  gui::ApplyLook(look_, app_.profile().Integer("LookColor", -1));

  documentArea_ = new DocumentArea(this);
  setCentralWidget(documentArea_);
  documents_ = new DocumentManager(app_.settings(), app_.project(), app_.prompter(), *documentArea_, this);
  projectViews_ = std::make_unique<FrameProjectViews>(app_, *this);
  projectDialogs_ = std::make_unique<ProjectDialogs>(app_.settings(), app_.prompter(),
                                                     app_.paths().sharedDirectory + "Templates/", *this);
  projectSession_ = std::make_unique<ProjectSession>(
      app_.project(), app_.settings(),
      [this] {
        // The services are put together anew on each call of this lambda. pluginEvents_ is still
        // unset while the session is made, so a call after the plug-ins are created sees their
        // events and one after the destructor's reset sees null.
        ProjectServices services{app_.settings(), app_.paths().tempFolder, app_.prompter()};
        services.plugins = pluginEvents_;
        services.analyseAllFiles = [this] { AnalyseProject(); };
        return services;
      },
      *documents_, *projectViews_, *projectDialogs_, app_.settings().QXPLocation + "Projects/",
      app_.paths().programDirectory);
  // Saving an untitled document asks for its name as Save As does.
  connect(documents_, &DocumentManager::saveAsRequested, this,
          [this](ChildFrame* frame, bool* saved) { *saved = projectSession_->SaveDocumentAs(*frame); });
  searchCommands_ = new SearchCommands(*documents_, this);
  // It installs itself as an event filter of the application and belongs to the frame through its
  // parent, so no pointer is kept.
  new FocusReturn(this);
  new WholeDialogTitles(this);
  // The handler uses statusPanes_ and the browser menu, which are made further down, so no
  // document may become active before the constructor has got past them. CreateCodeView connects a
  // second handler to the same signal; Qt calls them in the order of connection, so the title and
  // the status bar are updated before the analysis starts.
  connect(documents_, &DocumentManager::activeDocumentChanged, this, [this] {
    UpdateTitle();
    UpdateCommandStates();
    // The status bar speaks of the active document only.
    if (View* view = documents_->ActiveView()) {
      view->control()->RefreshStatusBar();
      statusPanes_->ShowEncoding(view->document()->encodingName());
    } else {
      // With a help tab or nothing active, the last document's text and caret position would
      // otherwise stay in the bar.
      SetStatusText({});
      statusPanes_->Clear();
    }
  });
  connect(documentArea_, &DocumentArea::tabMenuRequested, this, &MainFrame::ShowTabMenu);
  helpBrowser_ = new HelpBrowser(app_.settings(), *documentArea_, this);
  connect(helpBrowser_, &HelpBrowser::activeViewChanged, this, [this] {
    UpdateTitle();
    UpdateCommandStates();
  });
  connect(helpBrowser_, &HelpBrowser::firstExampleShown, this, &MainFrame::ShowRunExampleBalloon);

  CreateFileMenu();
  CreateEditMenu();
  CreateCompileMenu();
  CreateViewMenu();
  CreateToolsMenu();
  CreateBrowserMenu();
  CreateHelpMenu();
  // Finds the actions by id and the New and Open submenus by object name, so it has to follow the
  // menus that create them.
  CreateToolBars();
  CreateStatusBar();
  frameEvents_ = new QtFrameEvents(this);
  // A null pixmap empties the label, so the indicator shows nothing while the parser rests. The
  // label itself was made by CreateStatusBar just before.
  connect(frameEvents_, &QtFrameEvents::parserRunning, this, [this](bool running) {
    parserIndicator_->setPixmap(running ? LookIcon(Icon::ParserRunning).pixmap(16, 16) : QPixmap());
  });
  // The docking panes in their order; the project panes share one tabbed place on the left, the
  // output lies at the bottom.
  CreateProjectPanes();
  // Until this pointer is set, UpdateCommandStates leaves the compile commands alone. The menu
  // handlers for building reach the object through this member when they are triggered.
  buildCommands_ =
      std::make_unique<BuildCommands>(*projectSession_, app_.settings(), app_.prompter(), *this, *frameEvents_);
  connect(buildCommands_.get(), &BuildCommands::fileLineRequested, this, &MainFrame::OpenFileAtLine);
  connect(helpBrowser_, &HelpBrowser::exampleSourceChanged, this, [this](const std::string& path) {
    // A path makes Compile and Compile && Run available without an open project; an empty one
    // takes that away again.
    buildCommands_->helpExampleSource = path;
    UpdateCommandStates();
  });
  addDockWidget(Qt::BottomDockWidgetArea, &buildCommands_->outputBar());
  viewMenu_->insertAction(Action(CommandId::StatusBar), buildCommands_->outputBar().toggleViewAction());
  // Creates parser_, which the analysis timer and AnalyseActiveView below depend on, and needs
  // frameEvents_ from above.
  CreateCodeView();
  for (QDockWidget* pane :
       std::initializer_list<QDockWidget*>{mediaBar_, cursorBar_, properties_, toDoWindow_, classView_})
    tabifyDockWidget(explorer_, pane);
  // Tabbing puts the other panes over the explorer, so it is brought back to the front.
  explorer_->raise();
  resizeDocks({explorer_}, {330}, Qt::Horizontal);  // room for the three tab captions
  KeepPaneCaptionsWhole(*this);
  resizeDocks({&buildCommands_->outputBar()}, {180}, Qt::Vertical);
  plugins_ = std::make_unique<PluginCommands>(*projectSession_, app_.settings(), app_.prompter(),
                                              app_.paths().pluginDirectories, buildCommands_->outputBar(),
                                              *pluginsMenu_, *this);
  pluginEvents_ = &plugins_->events();
  // The document manager was made long before the plug-ins and receives the pointer late; the
  // session's lambda reads pluginEvents_ by itself.
  documents_->SetPluginEvents(pluginEvents_);

  outsideChangeTimer_ = new QTimer(this);
  connect(outsideChangeTimer_, &QTimer::timeout, documents_, &DocumentManager::CheckForOutsideChanges);
  // 10000 milliseconds: files changed by other programs are noticed within about ten seconds.
  outsideChangeTimer_->start(10000);
  analysisTimer_ = new QTimer(this);
  connect(analysisTimer_, &QTimer::timeout, this, &MainFrame::AnalyseActiveView);
  analysisTimer_->start(10000);
  idleTimer_ = new QTimer(this);
  // The handlers above are not told of a changed selection, a new undo step or a pressed lock key,
  // so these states are polled, four times a second at 250 milliseconds.
  connect(idleTimer_, &QTimer::timeout, this, [this] {
    UpdateCommandStates();
    UpdateLockPanes();
  });
  idleTimer_->start(250);
  // A first size for the window; RestorePlacement replaces it when the profile holds a usable one.
  PlaceForScreen();
  UpdateCommandStates();
}

MainFrame::~MainFrame() {
  // A build worker may be waiting to tell the plug-ins of an event; unloaded, they release it.
  plugins_->Unload();
  // The members are destroyed after this body, and the Qt children later still by the base class.
  // Both copies of the pointer are cleared here so that code running during that time does not
  // reach the plug-ins' events through them.
  pluginEvents_ = nullptr;
  documents_->SetPluginEvents(nullptr);
}

// ---- Commands -------------------------------------------------------------------------------

QAction* MainFrame::AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& keys) {
  // The frame is the parent, not the menu, so a command lives as long as the window even if it is
  // in no menu.
  auto* action = new QAction(text, this);
  action->setData(static_cast<int>(id));
  SetCommandIcon(action, id);
  // Without keys the action is left bare, and the caller can give it several with setShortcuts, as
  // Cut and Copy do.
  if (!keys.isEmpty()) action->setShortcut(keys);
  // A null menu still gives a registered command: OpenAny is made this way and appears on the
  // toolbar.
  if (menu) menu->addAction(action);
  addAction(action);  // keys work while the menu bar is hidden too
  // The ids have to be unique: a second command with the same id would take the first one's place
  // here, and the first could no longer be found, enabled or given other keys.
  actions_[id] = action;
  return action;
}

QAction* MainFrame::AddViewCommand(QMenu* menu, CommandId id, const QString& text, void (View::*method)(),
                                   const QKeySequence& keys) {
  QAction* action = AddCommand(menu, id, text, keys);
  // The view is looked up when the action fires, not when it is made, so one action serves
  // whichever source tab is active and does nothing when there is none.
  connect(action, &QAction::triggered, this, [this, method] {
    if (View* view = documents_->ActiveView()) (view->*method)();
  });
  return action;
}

QAction* MainFrame::Action(CommandId id) const {
  // An id that was not added gives null. The toolbar code and others hand the result on unchecked,
  // so they rely on running after the menu builders.
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MainFrame::Execute(CommandId id) {
  // Works like a click: a disabled or unknown command is ignored. What counts is the enabled state
  // that UpdateCommandStates set last.
  if (QAction* action = Action(id); action && action->isEnabled()) action->trigger();
}

void MainFrame::CreateFileMenu() {
  QMenu* file = menuBar()->addMenu("&File");
  ProjectSession* projects = projectSession_.get();
  QMenu* newMenu = file->addMenu("&New");
  // CreateToolBars looks for this name to hang the submenu on the toolbar button, so the two
  // strings must agree.
  newMenu->setObjectName("FileNewMenu");
  connect(AddCommand(newMenu, CommandId::NewProject, "Project...\tCtrl+Shift+N", QKeySequence("Ctrl+Shift+N")),
          &QAction::triggered, this, [projects] { projects->NewProject(); });
  connect(AddCommand(newMenu, CommandId::NewFile, "File\tCtrl+N", QKeySequence("Ctrl+N")), &QAction::triggered,
          documents_, &DocumentManager::NewDocument);
  // Left without a handler here; CreateProjectPanes connects it together with its Open
  // counterpart.
  AddCommand(newMenu, CommandId::NewFileAddToProject, "File (Add to Project)");
  QMenu* openMenu = file->addMenu("&Open");
  openMenu->setObjectName("FileOpenMenu");
  connect(AddCommand(openMenu, CommandId::OpenProject, "Project...\tCtrl+Shift+O", QKeySequence("Ctrl+Shift+O")),
          &QAction::triggered, this, [projects] { projects->OpenProjectWithDialog(); });
  connect(AddCommand(openMenu, CommandId::OpenFile, "File...\tCtrl+O", QKeySequence("Ctrl+O")), &QAction::triggered,
          this, [this] {
            // In a help tab, the chosen file is shown in the tab.
            if (helpBrowser_->ActiveView())
              helpBrowser_->OpenWithDialog();
            else
              documents_->OpenWithDialog();
          });
  AddCommand(openMenu, CommandId::OpenFileAddToProject, "File... (Add to Project)");
  // In no menu: it is the default action of the toolbar's Open button, whose arrow drops down the
  // submenu above.
  connect(AddCommand(nullptr, CommandId::OpenAny, "Open"), &QAction::triggered, this,
          [projects] { projects->OpenAnyWithDialog(); });
  file->addSeparator();
  connect(AddCommand(file, CommandId::Close, "&Close"), &QAction::triggered, this, [this] {
    if (HelpFrame* help = helpBrowser_->ActiveFrame()) helpBrowser_->CloseFrame(help);
    if (ChildFrame* frame = documents_->ActiveFrame(); frame && documents_->ConfirmClose(frame))
      documents_->CloseFrame(frame);
  });
  connect(AddCommand(file, CommandId::Save, "&Save\tCtrl+S", QKeySequence("Ctrl+S")), &QAction::triggered, this,
          [this] { documents_->SaveFrame(documents_->ActiveFrame()); });
  connect(AddCommand(file, CommandId::SaveAs, "Save &As..."), &QAction::triggered, this, [this] {
    if (ChildFrame* frame = documents_->ActiveFrame()) projectSession_->SaveDocumentAs(*frame);
  });
  file->addSeparator();
  connect(AddCommand(file, CommandId::SaveProject, "Save Project"), &QAction::triggered, this,
          [projects] { projects->SaveProject(); });
  connect(AddCommand(file, CommandId::SaveProjectAs, "Save Project As"), &QAction::triggered, this,
          [projects] { projects->SaveProjectAs(); });
  connect(AddCommand(file, CommandId::SaveAll, "Save All\tCtrl+Shift+S", QKeySequence("Ctrl+Shift+S")),
          &QAction::triggered, this, [projects] { projects->SaveAll(); });
  file->addSeparator();
  AddViewCommand(file, CommandId::Print, "&Print...\tCtrl+P", &View::Print, QKeySequence("Ctrl+P"));
  file->addSeparator();
  recentMenu_ = file->addMenu("Recent &Projects");
  // Fills the menu just made, so recentMenu_ must be set first.
  RefreshRecentFiles();
  file->addSeparator();
  // Closes the window instead of quitting the application, so closeEvent can still ask about
  // unsaved work and refuse.
  connect(AddCommand(file, CommandId::Exit, "E&xit"), &QAction::triggered, this, &QWidget::close);
}

void MainFrame::CreateEditMenu() {
  QMenu* edit = menuBar()->addMenu("&Edit");
  edit->setObjectName("EditMenu");
  // Makes a handler from a pointer to an editor method. The method is copied into the inner
  // lambda, since the parameter is gone by the time the action fires, and the control is fetched
  // from the view that is active at that moment.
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
  // AddCommand takes one key sequence, so commands with two are given both here. The first is the
  // primary one, which menus display.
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
            // selectAll takes a bool with a default value, so its type does not fit onControl and
            // it needs a lambda of its own.
            if (View* view = documents_->ActiveView()) view->control()->selectAll();
          });
  edit->addSeparator();
  QAction* find = AddCommand(edit, CommandId::FindAndReplace, "&Find And Replace...\tCtrl+F");
  // setShortcuts replaces the whole list, so Ctrl+F is named again beside Ctrl+H.
  find->setShortcuts({QKeySequence("Ctrl+F"), QKeySequence("Ctrl+H")});
  connect(find, &QAction::triggered, searchCommands_, &SearchCommands::FindAndReplace);
  QAction* findInFiles =
      AddCommand(edit, CommandId::FindInFiles, "Find In Files...\tCtrl+Shift+F", QKeySequence("Ctrl+Shift+F"));
  connect(findInFiles, &QAction::triggered, searchCommands_, &SearchCommands::FindInFiles);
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
  connect(AddCommand(edit, CommandId::GoToLine, "Go To Line...\tCtrl+G", QKeySequence("Ctrl+G")), &QAction::triggered,
          searchCommands_, &SearchCommands::GoToLine);
  // buildCommands_ is still null while the menus are built; capturing the frame instead of the
  // object delays the access until the command is used.
  connect(AddCommand(edit, CommandId::GoToProjectLine, "Go To Project Line..."), &QAction::triggered, this,
          [this] { buildCommands_->GoToProjectLine(); });
  AddViewCommand(edit, CommandId::InsertRgbColour, "Insert RGB Colour...", &View::InsertRgbColour);

  QMenu* outlining = edit->addMenu("Outlining");
  // The counterpart of onControl for the outlining object that each editor control holds.
  const auto onEditor = [this](void (EditorOutlining::*method)()) {
    return [this, method] {
      if (View* view = documents_->ActiveView()) (view->control()->outlining().*method)();
    };
  };
  connect(AddCommand(outlining, CommandId::HideSelection, "Hide Selection"), &QAction::triggered, this,
          onEditor(&EditorOutlining::HideSelection));
  connect(AddCommand(outlining, CommandId::StopHidingCurrent, "Stop Hiding Current"), &QAction::triggered, this,
          onEditor(&EditorOutlining::StopHidingCurrent));
  connect(AddCommand(outlining, CommandId::ToggleOutlining, "Toggle Outlining"), &QAction::triggered, this,
          onEditor(&EditorOutlining::Toggle));
  connect(AddCommand(outlining, CommandId::ToggleAllOutlining, "Toggle All Outlining"), &QAction::triggered, this,
          onEditor(&EditorOutlining::ToggleAll));
  connect(AddCommand(outlining, CommandId::CollapseToDefinitions, "Collapse to Definitions"), &QAction::triggered, this,
          onEditor(&EditorOutlining::CollapseToDefinitions));
  connect(AddCommand(outlining, CommandId::StopOutlining, "Stop Outlining"), &QAction::triggered, this,
          onEditor(&EditorOutlining::Stop));
  outlining->addSeparator();
  QAction* enable = AddCommand(outlining, CommandId::EnableOutlining, "Enable Outlining");
  enable->setCheckable(true);
  // A click flips the action's own mark, but the editor is toggled from its own state, and
  // UpdateCommandStates then sets the mark to agree with it. That does not come back here, because
  // setChecked does not emit triggered. The two commands below work the same way.
  connect(enable, &QAction::triggered, this, [this] {
    if (View* view = documents_->ActiveView())
      view->control()->outlining().SetEnabled(!view->control()->outlining().Enabled());
  });
  QAction* automatic = AddCommand(outlining, CommandId::AutomaticOutlining, "Automatic Outlining");
  automatic->setCheckable(true);
  connect(automatic, &QAction::triggered, this, [this] {
    if (View* view = documents_->ActiveView())
      view->control()->outlining().SetAutomatic(!view->control()->outlining().Automatic());
  });
  QAction* numbers = AddCommand(outlining, CommandId::LineNumbers, "Line Numbers");
  numbers->setCheckable(true);
  connect(numbers, &QAction::triggered, this, [this] {
    if (View* view = documents_->ActiveView())
      view->control()->SetLineNumbersShown(!view->control()->LineNumbersShown());
  });
  // The idle timer's last pass may be a quarter of a second old, so the states are brought up to
  // date just before the menu is seen.
  for (QMenu* menu : {edit, outlining}) connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
}

void MainFrame::CreateCompileMenu() {
  QMenu* compile = menuBar()->addMenu("&Compile");
  // Adds an action for a method of BuildCommands. The handler's type is left to auto because it is
  // a pointer to member, passed on by value into the slot.
  const auto command = [&](CommandId id, const QString& text, const QKeySequence& keys, auto handler) {
    QAction* action = AddCommand(compile, id, text, keys);
    // The unique_ptr is dereferenced first because it has no ->* operator of its own.
    connect(action, &QAction::triggered, this, [this, handler] { ((*buildCommands_).*handler)(); });
    return action;
  };
  using B = BuildCommands;
  command(CommandId::Compile, "Compile", QKeySequence(Qt::Key_F4), &B::CompileOnly);
  // A doubled ampersand shows as a single one; a lone one would mark the next character as the
  // menu's access key.
  command(CommandId::CompileAndRun, "Compile && Run", QKeySequence(Qt::Key_F5), &B::CompileAndRun);
  command(CommandId::CompileDebug, "Compile && Run in Debug Mode", QKeySequence(Qt::Key_F6), &B::CompileDebug);
  command(CommandId::CompileStepThrough, "Compile && Run in Step-Through Mode", QKeySequence(Qt::Key_F7),
          &B::CompileStepThrough);
  compile->addSeparator();
  command(CommandId::CancelCompile, "Cancel Compile", QKeySequence(), &B::CancelCompile);
  command(CommandId::ExecuteLastBuild, "Execute Last Build", QKeySequence(Qt::Key_F8), &B::ExecuteLastBuild);
  connect(compile, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
}

void MainFrame::CreateViewMenu() {
  viewMenu_ = menuBar()->addMenu("&View");
  QAction* fullScreen = AddCommand(viewMenu_, CommandId::FullScreen, "Full Screen", QKeySequence("Shift+Alt+Return"));
  fullScreen->setCheckable(true);
  // triggered passes the mark's new state. SetFullScreen sets the mark once more for calls that
  // come from elsewhere, which does not emit triggered and so does not loop.
  connect(fullScreen, &QAction::triggered, this, [this](bool on) { SetFullScreen(on); });
  viewMenu_->addSeparator();
  // The toolbars and panes: each brings its own show/hide entry (added as they are created).
  QAction* bar = AddCommand(viewMenu_, CommandId::StatusBar, "&Status Bar");
  bar->setCheckable(true);
  bar->setChecked(true);
  // toggled also fires when code changes the mark, so the bar follows it either way. The
  // connection comes after setChecked(true), so the initial mark does not call it.
  connect(bar, &QAction::toggled, this, [this](bool on) { statusBar()->setVisible(on); });
  viewMenu_->addSeparator();
  QMenu* tabs = viewMenu_->addMenu("Tab Groups");
  // The orientation is the opposite of the word in the caption: vertical groups stand side by
  // side, which Qt's splitters call Horizontal.
  connect(AddCommand(tabs, CommandId::NewVerticalTabGroup, "New &Vertical Tab Group"), &QAction::triggered, this,
          [this] { documentArea_->NewGroup(Qt::Horizontal); });
  connect(AddCommand(tabs, CommandId::NewHorizontalTabGroup, "New &Horizontal Tab Group"), &QAction::triggered, this,
          [this] { documentArea_->NewGroup(Qt::Vertical); });
  connect(AddCommand(tabs, CommandId::MoveToNextTabGroup, "Move to Ne&xt Tab Group"), &QAction::triggered, this,
          [this] { documentArea_->MoveToGroup(DocumentArea::Direction::Next); });
  connect(AddCommand(tabs, CommandId::MoveToPreviousTabGroup, "Move to P&revious Tab Group"), &QAction::triggered, this,
          [this] { documentArea_->MoveToGroup(DocumentArea::Direction::Previous); });
}

void MainFrame::CreateToolsMenu() {
  QMenu* tools = menuBar()->addMenu("&Tools");
  connect(AddCommand(tools, CommandId::KeystateHelper, "Keystate Helper\tCtrl+K", QKeySequence("Ctrl+K")),
          &QAction::triggered, this, [this] {
            // Shown without blocking, so the user can go on editing, change tabs or change
            // shortcuts while it is open; both callbacks therefore read the frame's current state
            // on each call.
            auto* helper = new KeystateWindow(this);
            helper->child().isMainShortcut = [this](const QKeySequence& keys) {
              // Goes through the live actions, so customised keys count, as do second ones such as
              // Shift+Del for Cut.
              return std::any_of(actions_.begin(), actions_.end(),
                                 [&](const auto& entry) { return entry.second->shortcuts().contains(keys); });
            };
            helper->child().insert = [this](int scanCode) {
              if (View* view = documents_->ActiveView())
                // A stored casing outside 0-2 writes the mixed form here.
                view->InsertText(
                    KeystateCall(scanCode, KeywordCasingOf(app_.settings().IntellisenseCase, KeywordCasing::Mixed)));
            };
            helper->show();
          });
  connect(AddCommand(tools, CommandId::CommandArguments, "Command Arguments"), &QAction::triggered, this,
          [this] { buildCommands_->CommandArguments(); });
  QAction* rebuild = AddCommand(tools, CommandId::RebuildKeywords, "Rebuild Keywords");
  rebuild->setStatusTip("Rebuild the keywords to enable highlighting of plugin commands that you have installed");
  connect(rebuild, &QAction::triggered, this, [this] { app_.RebuildKeywords(); });
  connect(AddCommand(tools, CommandId::AssociateFiles, "Associate Project and Source Files"), &QAction::triggered, this,
          [] { AssociateProjectAndSourceFiles(platform::ProgramPath(), UserDataHome()); });
  tools->addSeparator();
  connect(AddCommand(tools, CommandId::Customize, "Customize..."), &QAction::triggered, this, [this] {
    // The true here and the false in Keyboard Map are the difference between the two uses of this
    // dialog; the latter does not read any changes back.
    ShortcutsDialog dialog(actions_, true, this);
    if (dialog.exec() != QDialog::Accepted) return;
    for (const auto& [id, keys] : dialog.ChangedKeys()) {
      actions_[id]->setShortcut(keys);
      // The name is "Shortcut" and the number of the command, so an id of 57 would be stored as
      // "Shortcut57". RestorePlacement builds the same names, so renumbering CommandId would hand
      // stored keys to other commands.
      app_.profile().SetValue(QString("Shortcut%1").arg(static_cast<int>(id)), keys.toString().toUtf8());
    }
  });
  QMenu* looks = tools->addMenu("Application Look");
  for (const Look& look : Looks()) {
    // The look ids share the number range of CommandId, so the look entries are in the same map
    // and UpdateCommandStates can tick them. A look id must not equal that of another command.
    QAction* action = AddCommand(looks, static_cast<CommandId>(look.id), look.name);
    action->setCheckable(true);
    // The id is copied into the lambda; the loop variable is a reference that no longer exists
    // when the action fires.
    connect(action, &QAction::triggered, this, [this, id = look.id] { ApplyLook(id); });
  }
  connect(AddCommand(tools, CommandId::Options, "Options..."), &QAction::triggered, this, [this] { RunOptions(); });
  tools->addSeparator();
  connect(AddCommand(tools, CommandId::PluginManager, "Plugin Manager..."), &QAction::triggered, this,
          [this] { plugins_->ShowManager(); });
  // Stays empty here and is handed to PluginCommands at the end of the constructor.
  pluginsMenu_ = tools->addMenu("Plugins");
  pluginsMenu_->setObjectName("PluginsMenu");
}

void MainFrame::CreateBrowserMenu() {
  // The commands of the active help tab; the menu shows only while a help tab is active.
  browserMenu_ = menuBar()->addMenu("&Browser");
  browserMenu_->setObjectName("BrowserMenu");
  const auto command = [this](CommandId id, const QString& text, const QKeySequence& keys, void (CHelp::*method)()) {
    QAction* action = AddCommand(browserMenu_, id, text, keys);
    // Acts on the help tab that is active when the command fires, and on nothing without one.
    connect(action, &QAction::triggered, this, [this, method] {
      if (CHelp* view = helpBrowser_->ActiveView()) (view->*method)();
    });
  };
  command(CommandId::GoBack, "Go Back", QKeySequence(Qt::ALT | Qt::Key_Left), &CHelp::backward);
  command(CommandId::GoForward, "Go Forward", QKeySequence(Qt::ALT | Qt::Key_Right), &CHelp::forward);
  // Pages load at once from the installation, so there is never a load in progress to stop.
  AddCommand(browserMenu_, CommandId::Stop, "Stop");
  command(CommandId::Refresh, "Refresh", QKeySequence(), &CHelp::reload);
  browserMenu_->addSeparator();
  QMenu* size = browserMenu_->addMenu("Text Size");
  const std::pair<CommandId, const char*> zooms[] = {{CommandId::ZoomLargest, "Largest"},
                                                     {CommandId::ZoomLarge, "Large"},
                                                     {CommandId::ZoomMedium, "Medium"},
                                                     {CommandId::ZoomSmall, "Small"},
                                                     {CommandId::ZoomSmallest, "Smallest"}};
  auto* sizes = new QActionGroup(size);  // one size at a time, shown as radio items
  // The bound comes from CHelp, so the table above must have an entry for each of its levels.
  for (int i = 0; i < CHelp::kZoomLevels; ++i) {
    QAction* action = AddCommand(size, zooms[i].first, zooms[i].second);
    action->setCheckable(true);
    sizes->addAction(action);
    // The menu runs from the largest size down while levels count up from the smallest. With five
    // levels, Largest at i = 0 becomes level 4 and Smallest at i = 4 becomes level 0. The table in
    // UpdateCommandStates is written in level order and must agree with this.
    const int level = CHelp::kZoomLevels - 1 - i;
    connect(action, &QAction::triggered, this, [this, level] {
      if (CHelp* view = helpBrowser_->ActiveView()) view->SetZoomLevel(level);
      // Moves the radio mark at once instead of at the next timer turn.
      UpdateCommandStates();
    });
  }
  browserMenu_->addSeparator();
  // Find (Ctrl+F) is one command of the frame: in a help page it opens the page's find bar, in a
  // source view the find dialog answers it.
  QAction* find = Action(CommandId::FindAndReplace);
  browserMenu_->addAction(find);
  // A second connection on the same action, beside SearchCommands::FindAndReplace from the Edit
  // menu. Both run on a trigger, and this one does nothing unless a help tab is active.
  connect(find, &QAction::triggered, this, [this] {
    if (HelpFrame* help = helpBrowser_->ActiveFrame()) help->findBar()->Open();
  });
  for (QMenu* menu : {browserMenu_, size}) connect(menu, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
}

void MainFrame::CreateHelpMenu() {
  QMenu* help = menuBar()->addMenu("&Help");
  connect(AddCommand(help, CommandId::CommandHelp, "Command Help..."), &QAction::triggered, this, [this] {
    // The page is the one the editor finds for its current place in the text; UpdateCommandStates
    // disables the command when that is just the main help page.
    if (View* view = documents_->ActiveView()) OpenHelpPage(view->control()->CurrentHelpPage());
  });
  connect(AddCommand(help, CommandId::MainHelp, "Qubrix Professional Help"), &QAction::triggered, this,
          [this] { helpBrowser_->OpenInNewTab(HelpPagePath(app_.settings().QXPLocation, "main.htm")); });
  help->addSeparator();
  connect(AddCommand(help, CommandId::KeyboardMap, "&Keyboard Map..."), &QAction::triggered, this, [this] {
    ShortcutsDialog dialog(actions_, false, this);
    dialog.exec();
  });
  // The build switch decides which branch exists. With it defined, the command stays in the menu
  // and explains that updates are unavailable; without it, the update tool opens with the folders
  // it works in.
  connect(AddCommand(help, CommandId::CheckForUpdates, "Check For Updates..."), &QAction::triggered, this, [this] {
#ifdef ORDWELL_NO_UPDATE_TOOL
    app_.prompter().Tell(update_text::kUnavailable, PromptIcon::Information);
#else
    UpdateTool::Open(app_.settings(), app_.paths().tempFolder, app_.paths().dataDirectory, app_.prompter(), this);
#endif
  });
  QAction* store = AddCommand(help, CommandId::OpenStore, "Open Morvane Store...");
  connect(store, &QAction::triggered, this, [this] { OpenMediaStore(app_.prompter(), platform::ProgramDirectory()); });
  help->addSeparator();
  connect(AddCommand(help, CommandId::About, "&About Qubrix Professional Editor..."), &QAction::triggered, this,
          [this] { app_.ShowAbout(); });
  connect(AddCommand(help, CommandId::AboutDialect, "About Qubrix Professional..."), &QAction::triggered, this,
          [this] { ShowDialectAbout(app_.prompter(), app_.settings().QXPLocation); });
  connect(help, &QMenu::aboutToShow, this, &MainFrame::UpdateCommandStates);
}

void MainFrame::CreateToolBars() {
  standardToolBar_ = addToolBar("Standard");
  // Qt's saveState and restoreState recognise toolbars by object name, so a changed name would
  // lose the stored position.
  standardToolBar_->setObjectName("StandardToolBar");
  // New and Open drop down their File menu submenus.
  const auto dropDown = [this](CommandId id, const char* menuName, const QString& tip) {
    auto* button = new QToolButton(standardToolBar_);
    // The button's face runs the default action while its arrow opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    // The search goes down through the menus to the name set in CreateFileMenu.
    button->setMenu(menuBar()->findChild<QMenu*>(menuName));
    button->setDefaultAction(Action(id));
    // Comes after setDefaultAction, which overwrites the button's tool tip with that of the
    // action.
    button->setToolTip(tip);
    standardToolBar_->addWidget(button);
  };
  dropDown(CommandId::NewFile, "FileNewMenu", "New");
  dropDown(CommandId::OpenAny, "FileOpenMenu", "Open");
  standardToolBar_->addAction(Action(CommandId::Save));
  standardToolBar_->addAction(Action(CommandId::SaveAll));
  standardToolBar_->addSeparator();
  standardToolBar_->addAction(Action(CommandId::Cut));
  standardToolBar_->addAction(Action(CommandId::Copy));
  standardToolBar_->addAction(Action(CommandId::Paste));
  standardToolBar_->addSeparator();
  standardToolBar_->addAction(Action(CommandId::Compile));
  standardToolBar_->addAction(Action(CommandId::CompileAndRun));
  standardToolBar_->addAction(Action(CommandId::OpenStore));
  // New entries go in front of Status Bar, so the toggles collect above it in the order in which
  // the bars and panes are created.
  viewMenu_->insertAction(Action(CommandId::StatusBar), standardToolBar_->toggleViewAction());

  editToolBar_ = addToolBar("Edit");
  editToolBar_->setObjectName("EditToolBar");
  for (const CommandId id : {CommandId::DecreaseIndent, CommandId::IncreaseIndent, CommandId::CommentSelection,
                             CommandId::UncommentSelection, CommandId::ToggleBookmark, CommandId::NextBookmark,
                             CommandId::PreviousBookmark, CommandId::RemoveAllBookmarks}) {
    editToolBar_->addAction(Action(id));
    // Separators after these two ids split the row into indenting, commenting and bookmarks; they
    // depend on the order of the list above.
    if (id == CommandId::IncreaseIndent || id == CommandId::UncommentSelection) editToolBar_->addSeparator();
  }
  editToolBar_->addSeparator();
  editToolBar_->addAction(Action(CommandId::FindAndReplace));
  editToolBar_->addAction(Action(CommandId::FindInFiles));
  viewMenu_->insertAction(Action(CommandId::StatusBar), editToolBar_->toggleViewAction());

  browserToolBar_ = addToolBar("Browser");
  browserToolBar_->setObjectName("BrowserToolBar");
  // FindAndReplace is the same action that stands on the Edit toolbar, so its keys and enabled
  // state are shared.
  for (const CommandId id :
       {CommandId::GoBack, CommandId::GoForward, CommandId::Stop, CommandId::Refresh, CommandId::FindAndReplace})
    browserToolBar_->addAction(Action(id));
  viewMenu_->insertAction(Action(CommandId::StatusBar), browserToolBar_->toggleViewAction());
}

void MainFrame::CreateStatusBar() {
  statusBar()->setObjectName("statusBar");
  statusText_ = new QLabel(this);
  statusText_->setObjectName("statusText");
  // The stretch of 1 gives the text the width that the permanent widgets leave over.
  statusBar()->addWidget(statusText_, 1);
  statusPanes_ = new StatusPanes(*statusBar());
  parserIndicator_ = new QLabel(this);
  parserIndicator_->setToolTip("Semantic Parser Indicator");
  parserIndicator_->setFixedWidth(20);
  statusBar()->addPermanentWidget(parserIndicator_);
  // Each name is used twice: as the object name and, through it, as the text UpdateLockPanes
  // shows. The order must match the caps, num, scroll order there.
  const char* names[3] = {"CAP", "NUM", "SCRL"};
  for (int i = 0; i < 3; ++i) {
    lockPanes_[i] = new QLabel(this);
    lockPanes_[i]->setObjectName(names[i]);
    // Reserves the width of the caption and 8 pixels more, so the bar does not shift when a lock
    // is switched and its pane turns blank.
    lockPanes_[i]->setMinimumWidth(fontMetrics().horizontalAdvance(names[i]) + 8);
    lockPanes_[i]->setAlignment(Qt::AlignCenter);
    statusBar()->addPermanentWidget(lockPanes_[i]);
  }
}

void MainFrame::UpdateLockPanes() {
  const platform::KeyboardLocks locks = platform::ReadKeyboardLocks();
  const bool on[3] = {locks.caps, locks.num, locks.scroll};
  // Blanked first, so that when the lock states cannot be read the panes stay empty instead of
  // showing old ones.
  for (QLabel* pane : lockPanes_) pane->setText(QString());
  if (!locks.known) return;
  for (int i = 0; i < 3; ++i) lockPanes_[i]->setText(on[i] ? lockPanes_[i]->objectName() : QString());
}

void MainFrame::CreateProjectPanes() {
  // The explorer is docked first because the others are later tabbed onto it; the loop below skips
  // it for docking but still gives it a View entry.
  explorer_ = new CWorkSpaceBar(*projectSession_, this);
  addDockWidget(Qt::LeftDockWidgetArea, explorer_);
  mediaBar_ = new MediaBar(app_.project(), app_.prompter(), this);
  cursorBar_ = new CursorBar(app_.project(), app_.prompter(), this);
  properties_ = new CWorkSpaceBar2(app_.project(), app_.settings(), this);
  toDoWindow_ = new ToDoWindow(app_.project(), app_.prompter(), this);
  connect(mediaBar_, &MediaBar::mediaTypeRequested, properties_, &CWorkSpaceBar2::SetApplicationTypeToMedia);
  for (QDockWidget* pane :
       std::initializer_list<QDockWidget*>{explorer_, mediaBar_, cursorBar_, properties_, toDoWindow_}) {
    if (pane != explorer_) addDockWidget(Qt::LeftDockWidgetArea, pane);
    viewMenu_->insertAction(Action(CommandId::StatusBar), pane->toggleViewAction());
  }
  ProjectSession* session = projectSession_.get();
  // These two actions were added to the File menu without handlers.
  connect(Action(CommandId::NewFileAddToProject), &QAction::triggered, this, [session] { session->AddNewFile(); });
  connect(Action(CommandId::OpenFileAddToProject), &QAction::triggered, this,
          [session] { session->ImportExistingFile(); });
  // Keeps the project's entry in step when one of its files gets another name through the document
  // manager.
  connect(documents_, &DocumentManager::projectFileRenamed, this,
          [session](const std::string& oldPath, const std::string& newPath) { session->RenameFile(oldPath, newPath); });
}

void MainFrame::CreateCodeView() {
  classView_ = new ClassView(app_.codeItems(), app_.settings(), app_.prompter(), this);
  addDockWidget(Qt::LeftDockWidgetArea, classView_);
  viewMenu_->insertAction(Action(CommandId::StatusBar), classView_->toggleViewAction());
  // The parser is given references to the frame events and the class view, so both must already
  // exist here.
  parser_ = std::make_unique<SemanticParser>(app_.codeItems(), *frameEvents_, *classView_);
  EditorServices services = DialectServices(app_.settings(), app_.keywords(), app_.codeItems(), *parser_, *this);
  // DialectServices does not receive the search commands, so this service is added before the set
  // is moved to the document manager.
  services.findAgain = [this] { searchCommands_->FindAgain(); };
  documents_->SetEditorServices(std::move(services));
  connect(classView_, &ClassView::lineActivated, this, [this](int line) {
    if (View* view = documents_->ActiveView()) {
      view->GoToLineAndHighlight(line);
      // Clicking in the pane took the keyboard focus; this returns it, so the user can type at the
      // line reached.
      view->setFocus();
    }
  });
  connect(classView_, &ClassView::refreshed, documents_, &DocumentManager::ReclassifyAll);
  connect(documents_, &DocumentManager::activeDocumentChanged, this, [this] {
    // The parser is given the view's length when it is asked to analyse. Forgetting the last one
    // keeps a newly active document of equal length from passing for an unchanged view.
    parser_->ForgetViewLength();
    AnalyseActiveView();
  });
}

void MainFrame::UpdateCommandStates() {
  // The states are worked out afresh from the views, the builds and the tab groups instead of
  // being tracked. This runs several times a second and before menus open, so it should stay
  // quick. setEnabled and setChecked do not emit triggered, so no command runs from here.
  View* view = documents_->ActiveView();
  // Null without a source view; the tests below check it first, which turns their commands off.
  EditorControl* control = view ? view->control() : nullptr;
  const bool outlining = control && control->outlining().Enabled();
  const bool automatic = control && control->outlining().Automatic();
  const bool selection = control && control->HasSelection();
  // Automatic outlining needs at least one block type switched on in the options.
  const bool anyCollapse = !EnabledBlockTypes(app_.settings()).empty();
  const auto set = [this](CommandId id, bool enabled) {
    // Ids without an action are skipped.
    if (QAction* action = Action(id)) action->setEnabled(enabled);
  };
  const auto check = [this](CommandId id, bool checked) {
    if (QAction* action = Action(id)) action->setChecked(checked);
  };
  // Everything of the Edit menu and the document commands act on a source view.
  for (const CommandId id : {CommandId::Close,
                             CommandId::Save,
                             CommandId::SaveAs,
                             CommandId::Print,
                             CommandId::Cut,
                             CommandId::Copy,
                             CommandId::Paste,
                             CommandId::SelectAll,
                             CommandId::ToggleBookmark,
                             CommandId::NextBookmark,
                             CommandId::PreviousBookmark,
                             CommandId::RemoveAllBookmarks,
                             CommandId::ToggleBreakpoint,
                             CommandId::RemoveAllBreakpoints,
                             CommandId::CommentSelection,
                             CommandId::UncommentSelection,
                             CommandId::IncreaseIndent,
                             CommandId::DecreaseIndent,
                             CommandId::InsertRgbColour,
                             CommandId::EnableOutlining,
                             CommandId::LineNumbers,
                             CommandId::GoToLine})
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
  set(CommandId::CommandHelp, control && control->CurrentHelpPage() != app_.settings().MainHelpURL);
  // Close was set above for a source view alone and is set again below to cover help tabs too, so
  // this part must stay after that list.
  CHelp* help = helpBrowser_->ActiveView();
  set(CommandId::Close, view || help);
  set(CommandId::GoBack, help && help->isBackwardAvailable());
  set(CommandId::GoForward, help && help->isForwardAvailable());
  set(CommandId::Stop, false);
  set(CommandId::Refresh, help != nullptr);
  // In level order, the smallest first, which is the reverse of the Text Size menu.
  const CommandId zooms[] = {CommandId::ZoomSmallest, CommandId::ZoomSmall, CommandId::ZoomMedium, CommandId::ZoomLarge,
                             CommandId::ZoomLargest};
  for (int level = 0; level < CHelp::kZoomLevels; ++level) {
    set(zooms[level], help != nullptr);
    // Without a help tab none is ticked; otherwise the one whose position equals the page's level.
    check(zooms[level], help && help->zoomLevel() == level);
  }
  // Hiding the menu's own action takes its title out of the menu bar.
  browserMenu_->menuAction()->setVisible(help != nullptr);
  if (buildCommands_) {
    // The debug and step-through builds need a compilable project; the help example below opens
    // just the two plain commands.
    for (const CommandId id : {CommandId::CompileDebug, CommandId::CompileStepThrough})
      set(id, buildCommands_->CanCompile());
    // An example needs no project, only a compiler that is free.
    const bool example = !buildCommands_->helpExampleSource.empty() && !buildCommands_->IsCompiling();
    set(CommandId::Compile, buildCommands_->CanCompile() || example);
    set(CommandId::CompileAndRun, buildCommands_->CanCompile() || example);
    set(CommandId::CancelCompile, buildCommands_->IsCompiling());
    set(CommandId::ExecuteLastBuild, buildCommands_->CanExecuteLastBuild());
  }
  const DocumentArea::Moves moves = documentArea_->PossibleMoves();
  set(CommandId::NewVerticalTabGroup, moves.newVerticalGroup);
  set(CommandId::NewHorizontalTabGroup, moves.newHorizontalGroup);
  set(CommandId::MoveToPreviousTabGroup, moves.toPrevious);
  set(CommandId::MoveToNextTabGroup, moves.toNext);
  // Ticks the look whose id equals look_. ApplyLook sets look_ before it calls this function, so
  // the tick moves with the choice.
  for (const Look& look : Looks()) check(static_cast<CommandId>(look.id), look.id == look_);
}

// ---- Frame operations ---------------------------------------------------------------------------

void MainFrame::RefreshRecentFiles() {
  // The menu is rebuilt from nothing; clear deletes the old actions, which belong to the menu and
  // are not in the command map.
  recentMenu_->clear();
  const auto& entries = app_.recentFiles().entries();
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // The ampersand makes the number an access key: the first entry, "/work/demo", is shown as "1
    // /work/demo" and answers to the key 1.
    auto* action = recentMenu_->addAction(QString("&%1 %2").arg(i + 1).arg(ToQString(entries[i])));
    action->setData(static_cast<int>(CommandId::RecentFileFirst) + static_cast<int>(i));
    // Holds a position, not a path, so the menu has to be refreshed whenever the list changes, or
    // a click would open what has moved to that place.
    connect(action, &QAction::triggered, this, [this, i] { app_.OpenRecentFile(static_cast<int>(i)); });
  }
  recentMenu_->setEnabled(!entries.empty());
}

void MainFrame::SetProjectTitle(const std::string& name) {
  projectName_ = name;
  UpdateTitle();
}

void MainFrame::UpdateTitle() {
  // For a project named Demo with main open this gives the prefix, then " [Demo] - main". Without
  // a project name the brackets are empty, and without a tab the part after them is missing.
  QString title = QString(kFrameTitlePrefix) + " [" + ToQString(projectName_) + "]";
  if (ChildFrame* frame = documents_->ActiveFrame()) title += " - " + frame->doc()->title();
  if (HelpFrame* help = helpBrowser_->ActiveFrame()) title += " - " + documentArea_->Title(help);
  setWindowTitle(title);
}

void MainFrame::SetStatusText(const QString& text) { statusText_->setText(text); }
QString MainFrame::StatusText() const { return statusText_->text(); }

QString MainFrame::CaretPositionText() const { return statusPanes_->caretText(); }

void MainFrame::OpenFileAtLine(const std::string& path, int line) { documents_->OpenFileAtLine(path, line); }

void MainFrame::OpenHelpPage(const std::string& page) {
  helpBrowser_->OpenCommandHelp(HelpPagePath(app_.settings().QXPLocation, page));
}

void MainFrame::ShowRunExampleBalloon() {
  // Made at the first need and reused afterwards.
  if (!balloon_) balloon_ = new RunExampleBalloon(this);
  // Points at the button that stands for Compile && Run on the standard toolbar.
  balloon_->ShowAt(standardToolBar_->widgetForAction(Action(CommandId::CompileAndRun)));
}

void MainFrame::AnalyseProject() {
  std::vector<std::string> files;
  // The paths are copied into a list of their own, which is then moved to the parser, so it does
  // not depend on the project's file list.
  for (const ProjectFile& file : app_.project().files()) files.push_back(file.path);
  // A project closed earlier may have left the abort flag up, which is lowered before new work is
  // handed over.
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
    // The text is passed as a function, so a copy of the whole document is made just when the
    // parser asks for it. It holds a plain pointer to the control and may be called only while the
    // view exists.
    active.text = [control] { return control->Utf8Copy(); };
  }
  // The pointer refers to a local variable and is good for the length of this call; null tells the
  // parser that no source view is active.
  parser_->AnalyseActiveView(app_.settings(), applicationActive_, view ? &active : nullptr);
}

void MainFrame::ApplyLook(int id) {
  look_ = id;
  gui::ApplyLook(id, app_.profile().Integer("LookColor", -1));
  app_.profile().SetInteger("ApplicationLook", id);
  documents_->ApplyEditorSettings();  // the selection colours follow the palette
  UpdateCommandStates();
}

void MainFrame::SetFullScreen(bool on) {
  // Nothing is collected twice: a second request for full screen would find the bars hidden and
  // replace the list with an empty one.
  if (on == isFullScreen()) return;
  if (on) {
    // The window's own toolbars and panes (the toolbars inside a pane go with it); what the user had
    // hidden already stays out of the list, so leaving brings back exactly what was shown.
    hiddenByFullScreen_.clear();
    for (QWidget* bar : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (!qobject_cast<QToolBar*>(bar) && !qobject_cast<QDockWidget*>(bar)) continue;
      if (bar->isHidden()) continue;
      // Held by QPointer, which turns null if the bar is deleted during full screen; leaving then
      // passes over it.
      hiddenByFullScreen_.push_back(bar);
      bar->hide();
    }
    showFullScreen();
  } else {
    showNormal();
    for (const QPointer<QWidget>& bar : hiddenByFullScreen_)
      if (bar) bar->show();
    hiddenByFullScreen_.clear();
  }
  // Sets the menu mark for calls that did not come from the menu.
  if (QAction* action = Action(CommandId::FullScreen)) action->setChecked(on);
}

void MainFrame::ShowTabMenu(QWidget* page, const QPoint& globalPos) {
  // A help page is no ChildFrame, so its tab gets no menu.
  auto* frame = qobject_cast<ChildFrame*>(page);
  if (!frame) return;
  QMenu menu(this);
  menu.addAction("&Save", this, [this, frame] { documents_->SaveFrame(frame); });
  menu.addAction("&Close", this, [this, frame] {
    if (documents_->ConfirmClose(frame)) documents_->CloseFrame(frame);
  });
  // The enabled states decide below which group commands are listed, so they must be current.
  UpdateCommandStates();
  const CommandId groupCommands[] = {CommandId::NewHorizontalTabGroup, CommandId::NewVerticalTabGroup,
                                     CommandId::MoveToNextTabGroup, CommandId::MoveToPreviousTabGroup};
  bool separated = false;
  for (const CommandId id : groupCommands) {
    if (!Action(id)->isEnabled()) continue;
    // The separator is added with the first enabled group command, so the menu does not end in one
    // when there are none.
    if (!separated) menu.addSeparator();
    separated = true;
    // These are the frame's own actions, so they bring their handlers along.
    menu.addAction(Action(id));
  }
  menu.exec(globalPos);
}

void MainFrame::RestorePlacement() {
  Profile& profile = app_.profile();
  for (const auto& [id, action] : actions_) {
    const QByteArray keys = profile.Value(QString("Shortcut%1").arg(static_cast<int>(id)));
    // A null value leaves the built-in keys in place; an empty one that is not null is applied and
    // clears the shortcut. setShortcut replaces the whole list, second keys included.
    if (!keys.isNull()) action->setShortcut(QKeySequence(QString::fromUtf8(keys)));
  }
  const QByteArray geometry = profile.Value("WindowGeometry");
  // Nothing stored, or data that Qt rejects, falls back to the first-start placement.
  if (geometry.isEmpty() || !restoreGeometry(geometry)) PlaceForScreen();
  // Needs the toolbars and panes to exist with their object names, which the constructor sees to.
  // When the stored state is empty, Qt leaves the layout as built there.
  restoreState(profile.Value("WindowState"));
  show();
  // Once laid out: a saved layout may be too narrow for the pane captions.
  QTimer::singleShot(0, this, [this] { WidenToShowCaptions(*this, *explorer_); });
}

void MainFrame::PlaceForScreen() {
  // The first start fills most of the screen, centred, but not so much that it looks maximised on
  // a large one; a small screen gets the window maximised.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  // 1280 by 800 is assumed if no screen can be found.
  const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
  if (available.width() < 1100 || available.height() < 720) {
    setWindowState(windowState() | Qt::WindowMaximized);
    return;
  }
  // With 1920 by 1040 available, 85 per cent is 1632 by 884; the width is capped at 1400, giving
  // 1400 by 884. With 1280 by 800 neither cap applies and the result is 1088 by 680.
  const QSize size(std::min(1400, available.width() * 85 / 100), std::min(940, available.height() * 85 / 100));
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, available));
}

void MainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange) {
    // Asks for an active window of the whole application, so one of our dialogs in front still
    // counts as active.
    applicationActive_ = QApplication::activeWindow() != nullptr;
    // A file opened before the window was first active (at start-up) is analysed now, not at the
    // timer's next turn; an unchanged view is not analysed again.
    if (applicationActive_ && parser_) AnalyseActiveView();
  }
  QMainWindow::changeEvent(event);
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
  // Qt delivers a drop only after the drag was accepted on entry, so other content is turned away
  // here.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
  for (const QUrl& url : event->mimeData()->urls()) {
    // Links to places outside the file system are passed over; the remaining files are still
    // opened.
    if (!url.isLocalFile()) continue;
    const std::string path = ToUtf8(url.toLocalFile());
    // The name decides: projects go to the session, and other files open as documents.
    if (RecentFileList::IsProjectName(path))
      projectSession_->OpenProject(path);
    else
      documents_->OpenPath(path);
  }
  event->acceptProposedAction();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  // If the user cancels, the ignored event keeps the window open and nothing has been torn down
  // yet.
  if (!projectSession_->ConfirmCloseProject()) {
    event->ignore();
    return;
  }
  // The project's question covered the documents; what is left unsaved was declined.
  documents_->CloseAllSourceDocuments();
  // Raised before the items are cleared, in the same order as when a project is closed.
  parser_->SetAbort(true);
  parser_->ClearCodeItems();
  // The destructor calls Unload again, so it must bear a second call.
  plugins_->Unload();
  // Taken while the window is still on screen, under the names that RestorePlacement reads.
  app_.profile().SetValue("WindowGeometry", saveGeometry());
  app_.profile().SetValue("WindowState", saveState());
  event->accept();
}

std::unique_ptr<COptionsDlg> MainFrame::NewOptionsDialog() {
  // The dialog has the frame as parent and the unique_ptr as owner. The pointer deletes it first,
  // and a deleted child leaves its parent's list, so it is not deleted twice.
  auto dialog = std::make_unique<COptionsDlg>(app_.settings(), app_.prompter(), app_.profile(), this);
  // The editor settings reach every open source view at once.
  connect(dialog.get(), &COptionsDlg::editorSettingsChanged, documents_, &DocumentManager::ApplyEditorSettings);
  connect(dialog.get(), &COptionsDlg::lookChosen, this, &MainFrame::ApplyLook);
  return dialog;
}

bool MainFrame::KeywordFolderExists() const {
  const std::string folder =
      KeywordPaths::For(app_.settings().QXPLocation, app_.paths().cacheDirectory).keywordDirectory;
  // Worked out from the settings on each call, since the options dialog may change the
  // installation folder it depends on.
  return QDir(ToQString(folder)).exists();
}

void MainFrame::RunOptions() {
  // Taken before the dialog, to tell a folder that appears through the new settings from one that
  // was there. Missing before and present after leads to loading; present before leads to nothing
  // more here.
  const bool hadKeywords = KeywordFolderExists();
  if (NewOptionsDialog()->exec() != QDialog::Accepted) return;
  if (!hadKeywords && KeywordFolderExists()) {
    // The table is loaded before the documents are classified again, so that they are coloured
    // with the new keywords.
    app_.LoadKeywordTable();
    documents_->ReclassifyAll();
  }
}

}  // namespace ordwell::gui
