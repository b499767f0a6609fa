#include "gui/frame/MainFrame.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>

#include "gui/app/App.h"
#include "gui/app/Profile.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {

MainFrame::MainFrame(App& app) : app_(app) {
  setObjectName("MainFrame");
  documents_ = new QTabWidget(this);
  documents_->setObjectName("documentArea");
  documents_->setDocumentMode(true);
  documents_->setTabsClosable(true);
  documents_->setMovable(true);
  setCentralWidget(documents_);
  connect(documents_, &QTabWidget::currentChanged, this, [this] { UpdateTitle(); });

  statusText_ = new QLabel(this);
  statusBar()->addWidget(statusText_, 1);
  statusBar()->setObjectName("statusBar");

  CreateMenus();
  fileDialogFolder_ = app_.settings.QXPLocation + "Projects/";
  resize(1100, 760);
}

QAction* MainFrame::AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& keys) {
  auto* action = new QAction(text, this);
  action->setData(static_cast<int>(id));
  if (!keys.isEmpty()) action->setShortcut(keys);
  menu->addAction(action);
  actions_[id] = action;
  return action;
}

void MainFrame::CreateMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  recentMenu_ = file->addMenu("Recent &Projects");
  RefreshRecentFiles();
  file->addSeparator();
  connect(AddCommand(file, CommandId::Exit, "E&xit"), &QAction::triggered, this, &QWidget::close);

  QMenu* help = menuBar()->addMenu("&Help");
  connect(AddCommand(help, CommandId::About, "&About Qubrix Professional Editor..."), &QAction::triggered, this,
          [this] { app_.ShowAbout(); });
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
  if (documents_->currentIndex() >= 0) title += " - " + documents_->tabText(documents_->currentIndex());
  setWindowTitle(title);
}

void MainFrame::SetStatusText(const QString& text) { statusText_->setText(text); }

void MainFrame::RestorePlacement() {
  const QByteArray geometry = app_.profile().Value("WindowGeometry");
  if (geometry.isEmpty() || !restoreGeometry(geometry)) resize(1100, 760);
  restoreState(app_.profile().Value("WindowState"));
  show();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  app_.profile().SetValue("WindowGeometry", saveGeometry());
  app_.profile().SetValue("WindowState", saveState());
  event->accept();
}

}  // namespace ordwell::gui
