/*
 * Shows the project's files as children of a single root and sends the user's commands to the
 * session. Child i mirrors item i of the session's tree, so a row's position is the index given to
 * the session; Refresh restores that match after the session's tree has changed. The current item
 * decides which of the two toolbars is visible and which file a command works on. Toolbars and
 * context menus share the actions kept in actions_, so a command's enabled state holds in both.
 */
#include "gui/project/CWorkSpaceBar.h"

#include <algorithm>

#include <QAction>
#include <QDesktopServices>
#include <QFont>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectSession.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "gui/project/FilePropertiesDialog.h"

namespace ordwell::gui {
namespace {

const char* const kRootText = "Project";

}  // namespace

CWorkSpaceBar::CWorkSpaceBar(ProjectSession& session, QWidget* parent)
    : QDockWidget("Solution Explorer", parent), session_(session) {
  setObjectName("SolutionExplorer");
  setWindowIcon(LookIcon(Icon::PaneExplorer));
  showFolder = [](const std::string& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(ToQString(folder))); };
  showFileProperties = [this](const std::string& path) {
    FilePropertiesDialog dialog(ToQString(path), this);
    dialog.exec();
  };

  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  // Has to come before Reset, which ends in UpdateSelectionState and uses both toolbars and their
  // actions.
  CreateToolBars();
  layout->addWidget(projectToolBar_);
  layout->addWidget(fileToolBar_);
  tree_ = new QTreeWidget(content);
  tree_->setObjectName("projectTree");
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(tree_);
  setWidget(content);

  connect(tree_, &QTreeWidget::currentItemChanged, this, [this] { UpdateSelectionState(); });
  connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { OnItemClicked(item); });
  connect(tree_, &QWidget::customContextMenuRequested, this, &CWorkSpaceBar::ShowContextMenu);
  Reset();
}

// Creates the action and registers it under its id, but places it nowhere; the caller puts it on a
// toolbar, or leaves it for CreateContextMenu to find. The bar is the parent, so an action
// outlives the menus that show it.
QAction* CWorkSpaceBar::AddAction(CommandId id, const QString& text, std::function<void()> command) {
  auto* action = new QAction(text, this);
  action->setData(static_cast<int>(id));
  SetCommandIcon(action, id);
  action->setToolTip(text);
  connect(action, &QAction::triggered, this, std::move(command));
  actions_[id] = action;
  return action;
}

void CWorkSpaceBar::CreateToolBars() {
  projectToolBar_ = new QToolBar("Project", this);
  projectToolBar_->setObjectName("projectToolBar");
  // The lambdas below copy this pointer, so the session has to live as long as the actions do.
  ProjectSession* session = &session_;
  projectToolBar_->addAction(AddAction(CommandId::AddNewFile, "Add New File", [session] { session->AddNewFile(); }));
  projectToolBar_->addAction(
      AddAction(CommandId::ImportExistingFile, "Import Existing File", [session] { session->ImportExistingFile(); }));
  projectToolBar_->addSeparator();
  projectToolBar_->addAction(
      AddAction(CommandId::OpenAllFiles, "Open All Files", [session] { session->OpenAllFiles(); }));
  projectToolBar_->addAction(
      AddAction(CommandId::OpenProjectFolder, "Open Project Folder", [this] { OpenProjectFolder(); }));

  fileToolBar_ = new QToolBar("File", this);
  fileToolBar_->setObjectName("fileToolBar");
  fileToolBar_->addAction(
      AddAction(CommandId::SetAsMainFile, "Set As Main File", [this] { session_.SetAsMainFile(SelectedIndex()); }));
  fileToolBar_->addSeparator();
  fileToolBar_->addAction(AddAction(CommandId::RemoveFromProject, "Remove From Project",
                                    [this] { session_.RemoveFromProject(SelectedIndex()); }));
  fileToolBar_->addSeparator();
  fileToolBar_->addAction(
      AddAction(CommandId::OpenContainingFolder, "Open Containing Folder", [this] { OpenContainingFolder(); }));
  fileToolBar_->addSeparator();
  fileToolBar_->addAction(AddAction(CommandId::FileProperties, "Properties", [this] { ShowProperties(); }));
  // Offered in the menu of a missing file only.
  AddAction(CommandId::LocateFile, "Locate File", [this] { session_.LocateFile(SelectedIndex()); });

  for (QToolBar* bar : {projectToolBar_, fileToolBar_}) {
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
  }
  fileToolBar_->hide();
}

// Gives null for an id that was never registered. UpdateSelectionState uses the result without a
// test, so its two ids must stay registered.
QAction* CWorkSpaceBar::Action(CommandId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CWorkSpaceBar::Refresh() {
  // Read before any child is removed, because taking out the current child moves the selection to
  // another item.
  const int selected = SelectedIndex();
  const bool rootSelected = tree_->currentItem() == root_;
  const auto& items = session_.tree().items();
  while (root_->childCount() > static_cast<int>(items.size())) delete root_->takeChild(root_->childCount() - 1);
  while (root_->childCount() < static_cast<int>(items.size())) root_->addChild(new QTreeWidgetItem);
  // Rows are reused by position: when a file goes, the rows after it take over the data of their
  // successors. Text, tooltip, icon and font are therefore all set anew each time.
  for (int i = 0; i < root_->childCount(); ++i) {
    QTreeWidgetItem* child = root_->child(i);
    const ProjectTree::Item& item = items[static_cast<std::size_t>(i)];
    child->setText(0, ToQString(item.text));
    child->setToolTip(0, item.missing ? ToQString("Missing: " + session_.tree().FullPath(i))
                                      : ToQString(session_.tree().FullPath(i)));
    child->setIcon(0, LookIcon(item.missing ? Icon::MissingFile : Icon::SourceFile));
    QFont font = child->font(0);
    // Set for every row, not just the main file's, so that the former main file loses its bold
    // type.
    font.setBold(i == session_.tree().mainIndex());
    child->setFont(0, font);
  }
  // A file selection keeps its position, limited to the last row: with index 2 selected and two
  // files left, min(2, 1) selects the new last one. With no files left, child(-1) is null and
  // nothing stays selected. A selected root stays selected.
  if (rootSelected || selected < 0)
    tree_->setCurrentItem(rootSelected ? root_ : nullptr);
  else
    tree_->setCurrentItem(root_->child(std::min(selected, root_->childCount() - 1)));
  // Needed even when the current item is the same as before: no signal comes then, although its
  // file may have become missing or been found.
  UpdateSelectionState();
}

int CWorkSpaceBar::SelectedIndex() const {
  QTreeWidgetItem* item = tree_->currentItem();
  // The root and an empty selection both give -1, which UpdateSelectionState reads as no file
  // selected.
  return item && item != root_ ? root_->indexOfChild(item) : -1;
}

void CWorkSpaceBar::UpdateSelectionState() {
  const int index = SelectedIndex();
  const bool file = index >= 0;
  // Exactly one toolbar shows: the project's while the root (or nothing) is selected.
  projectToolBar_->setVisible(!file);
  fileToolBar_->setVisible(file);
  // The index is used only when a file is selected, as -1 would lie outside the items. The two
  // commands below need a file that exists; the others are left as they are.
  const bool present = file && !session_.tree().items()[static_cast<std::size_t>(index)].missing;
  Action(CommandId::OpenContainingFolder)->setEnabled(present);
  Action(CommandId::FileProperties)->setEnabled(present);
}

// Clearing the tree deletes the old root, so a new one is made and stored before Refresh adds
// children to it. The name, tooltip and expansion given by SetRoot and ExpandRoot go with the old
// root and have to be set again.
void CWorkSpaceBar::Reset() {
  tree_->clear();
  root_ = new QTreeWidgetItem(tree_, {kRootText});
  root_->setIcon(0, LookIcon(Icon::Project));
  tree_->setCurrentItem(root_);
  Refresh();
}

void CWorkSpaceBar::SetRoot(const std::string& projectName, const std::string& projectPath) {
  // A full path would be elided in a narrow pane; the name reads at a glance, the path on hovering.
  root_->setText(0, projectName.empty() ? QString(kRootText) : ToQString(projectName));
  root_->setToolTip(0, ToQString(projectPath));
}

void CWorkSpaceBar::ExpandRoot() { root_->setExpanded(true); }

void CWorkSpaceBar::OnItemClicked(QTreeWidgetItem* item) {
  const int index = item ? root_->indexOfChild(item) : -1;
  // The root is not its own child and gives -1, so clicking it opens nothing; neither does
  // clicking a missing file.
  if (index < 0 || session_.tree().items()[static_cast<std::size_t>(index)].missing) return;
  session_.OpenProjectFile(session_.tree().FullPath(index));
}

void CWorkSpaceBar::OpenProjectFolder() { showFolder(session_.project().directory); }

void CWorkSpaceBar::OpenContainingFolder() {
  const int index = SelectedIndex();
  if (index >= 0) showFolder(DirectoryOf(session_.tree().FullPath(index)));
}

void CWorkSpaceBar::ShowProperties() {
  const int index = SelectedIndex();
  if (index >= 0) showFileProperties(session_.tree().FullPath(index));
}

// Offers what suits the item: project commands for the root, locating or removing for a missing
// file, the file commands otherwise. The menu does not own the actions, so deleting it leaves them
// for the toolbars and the next menu.
QMenu* CWorkSpaceBar::CreateContextMenu(QTreeWidgetItem* item) {
  auto* menu = new QMenu(this);
  const int index = item ? root_->indexOfChild(item) : -1;
  if (item == root_) {
    menu->addAction(Action(CommandId::AddNewFile));
    menu->addAction(Action(CommandId::ImportExistingFile));
    menu->addSeparator();
    menu->addAction(Action(CommandId::OpenAllFiles));
    menu->addAction(Action(CommandId::OpenProjectFolder));
  } else if (index >= 0 && session_.tree().items()[static_cast<std::size_t>(index)].missing) {
    menu->addAction(Action(CommandId::LocateFile));
    menu->addSeparator();
    menu->addAction(Action(CommandId::RemoveFromProject));
  } else if (index >= 0) {
    menu->addAction(Action(CommandId::SetAsMainFile));
    menu->addSeparator();
    menu->addAction(Action(CommandId::RemoveFromProject));
    menu->addSeparator();
    menu->addAction(Action(CommandId::OpenContainingFolder));
    menu->addAction(Action(CommandId::FileProperties));
  }
  return menu;
}

void CWorkSpaceBar::ShowContextMenu(const QPoint& pos) {
  // Only a click on an item counts.
  QTreeWidgetItem* item = tree_->itemAt(pos);
  // itemAt also answers for the indent left of an item, so the item's own rectangle is tested as
  // well.
  if (!item || !tree_->visualItemRect(item).contains(pos)) return;
  // Must precede the menu: its commands work on the current item, and without this they would act
  // on the file selected before. It also updates which actions are enabled.
  tree_->setCurrentItem(item);
  QMenu* menu = CreateContextMenu(item);
  // popup returns while the menu is still open, so the menu has to delete itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(tree_->viewport()->mapToGlobal(pos));
}

}  // namespace ordwell::gui
