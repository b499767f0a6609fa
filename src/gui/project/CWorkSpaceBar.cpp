#include "gui/project/CWorkSpaceBar.h"

#include <algorithm>

#include <QAction>
#include <QFont>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenu>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/App.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "gui/editor/ChildFrame.h"
#include "gui/editor/DocumentManager.h"
#include "gui/project/FilePropertiesDialog.h"
#include "platform/Files.h"

namespace ordwell::gui {
namespace {

const char* const kRootText = "Project";
const char* const kIncludedSourceFileText = "Rem ***** Included Source File *****\r\n";
const char* const kSourceFilter = "Qubrix Source Files (*.qxa)";
const char* const kNewSourceFilter = "Qubrix Professional Source Files (*.qxa)";

}  // namespace

CWorkSpaceBar::CWorkSpaceBar(App& app, DocumentManager& documents, QWidget* parent)
    : QDockWidget("Solution Explorer", parent), app_(app), documents_(documents), projectTree_(app.project) {
  setObjectName("SolutionExplorer");
  setWindowIcon(LookIcon(Icon::PaneExplorer));
  locateFolder_ = app_.paths().programDirectory;
  ownFileDialogFolder_ = app_.settings.QXPLocation + "Projects/";
  fileDialogFolder = [this] { return ownFileDialogFolder_; };
  setFileDialogFolder = [this](const std::string& folder) { ownFileDialogFolder_ = folder; };
  chooseNewFile = [this](const QString& folder) {
    QFileDialog dialog(this, "Add New File", folder, kNewSourceFilter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("qxa");
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  chooseSourceFile = [this](const QString& title, const QString& folder) {
    return QFileDialog::getOpenFileName(this, title, folder, kSourceFilter);
  };
  showFolder = [](const std::string& folder) { QDesktopServices::openUrl(QUrl::fromLocalFile(Q(folder))); };
  showFileProperties = [this](const std::string& path) {
    FilePropertiesDialog dialog(Q(path), this);
    dialog.exec();
  };

  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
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

QAction* CWorkSpaceBar::AddAction(CommandId id, const QString& text, void (CWorkSpaceBar::*slot)()) {
  auto* action = new QAction(text, this);
  action->setData(static_cast<int>(id));
  SetCommandIcon(action, id);
  action->setToolTip(text);
  connect(action, &QAction::triggered, this, slot);
  actions_[id] = action;
  return action;
}

void CWorkSpaceBar::CreateToolBars() {
  projectToolBar_ = new QToolBar("Project", this);
  projectToolBar_->setObjectName("projectToolBar");
  projectToolBar_->addAction(AddAction(CommandId::AddNewFile, "Add New File", &CWorkSpaceBar::AddNewFile));
  projectToolBar_->addAction(AddAction(CommandId::ImportExistingFile, "Import Existing File", &CWorkSpaceBar::ImportExistingFile));
  projectToolBar_->addSeparator();
  projectToolBar_->addAction(AddAction(CommandId::OpenAllFiles, "Open All Files", &CWorkSpaceBar::OpenAllFiles));
  projectToolBar_->addAction(AddAction(CommandId::OpenProjectFolder, "Open Project Folder", &CWorkSpaceBar::OpenProjectFolder));

  fileToolBar_ = new QToolBar("File", this);
  fileToolBar_->setObjectName("fileToolBar");
  fileToolBar_->addAction(AddAction(CommandId::SetAsMainFile, "Set As Main File", &CWorkSpaceBar::SetAsMainFile));
  fileToolBar_->addSeparator();
  fileToolBar_->addAction(AddAction(CommandId::RemoveFromProject, "Remove From Project", &CWorkSpaceBar::RemoveFromProject));
  fileToolBar_->addSeparator();
  fileToolBar_->addAction(AddAction(CommandId::OpenContainingFolder, "Open Containing Folder", &CWorkSpaceBar::OpenContainingFolder));
  fileToolBar_->addSeparator();
  fileToolBar_->addAction(AddAction(CommandId::FileProperties, "Properties", &CWorkSpaceBar::ShowProperties));
  // Offered in the menu of a missing file only.
  AddAction(CommandId::LocateFile, "Locate File", &CWorkSpaceBar::LocateFile);

  for (QToolBar* bar : {projectToolBar_, fileToolBar_}) {
    bar->setIconSize(QSize(16, 16));
    bar->setMovable(false);
    bar->setFloatable(false);
  }
  fileToolBar_->hide();
}

QAction* CWorkSpaceBar::Action(CommandId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void CWorkSpaceBar::Refresh() {
  const int selected = SelectedIndex();
  const bool rootSelected = tree_->currentItem() == root_;
  const auto& items = projectTree_.items();
  while (root_->childCount() > static_cast<int>(items.size())) delete root_->takeChild(root_->childCount() - 1);
  while (root_->childCount() < static_cast<int>(items.size())) root_->addChild(new QTreeWidgetItem);
  for (int i = 0; i < root_->childCount(); ++i) {
    QTreeWidgetItem* child = root_->child(i);
    const ProjectTree::Item& item = items[static_cast<std::size_t>(i)];
    child->setText(0, Q(item.text));
    child->setToolTip(0, item.missing ? Q("Missing: " + projectTree_.FullPath(i)) : Q(projectTree_.FullPath(i)));
    child->setIcon(0, LookIcon(item.missing ? Icon::MissingFile : Icon::SourceFile));
    QFont font = child->font(0);
    font.setBold(i == projectTree_.mainIndex());
    child->setFont(0, font);
  }
  if (rootSelected || selected < 0)
    tree_->setCurrentItem(rootSelected ? root_ : nullptr);
  else
    tree_->setCurrentItem(root_->child(std::min(selected, root_->childCount() - 1)));
  UpdateSelectionState();
}

int CWorkSpaceBar::SelectedIndex() const {
  QTreeWidgetItem* item = tree_->currentItem();
  return item && item != root_ ? root_->indexOfChild(item) : -1;
}

void CWorkSpaceBar::UpdateSelectionState() {
  const int index = SelectedIndex();
  const bool file = index >= 0;
  // Exactly one toolbar shows: the project's while the root (or nothing) is selected.
  projectToolBar_->setVisible(!file);
  fileToolBar_->setVisible(file);
  const bool present = file && !projectTree_.items()[static_cast<std::size_t>(index)].missing;
  Action(CommandId::OpenContainingFolder)->setEnabled(present);
  Action(CommandId::FileProperties)->setEnabled(present);
}

void CWorkSpaceBar::Reset() {
  projectTree_.Clear();
  tree_->clear();
  root_ = new QTreeWidgetItem(tree_, {kRootText});
  root_->setIcon(0, LookIcon(Icon::Project));
  tree_->setCurrentItem(root_);
  UpdateSelectionState();
}

void CWorkSpaceBar::AddFile(const std::string& path) {
  projectTree_.Add(path);
  Refresh();
}

void CWorkSpaceBar::RemoveFile(const std::string& path) {
  projectTree_.Remove(path);
  Refresh();
}

void CWorkSpaceBar::ReMarkMain() {
  projectTree_.ReMarkMain();
  Refresh();
}

void CWorkSpaceBar::Rebase(const std::string& folder) {
  locateFolder_ = folder;
  projectTree_.Rebase();
  Refresh();
}

void CWorkSpaceBar::RenameFile(const std::string& oldPath, const std::string& newPath) {
  projectTree_.Rename(oldPath, newPath);
  Refresh();
}

void CWorkSpaceBar::SetRoot(const std::string& projectName, const std::string& projectPath) {
  // A full path would be elided in a narrow pane; the name reads at a glance, the path on hovering.
  root_->setText(0, projectName.empty() ? QString(kRootText) : Q(projectName));
  root_->setToolTip(0, Q(projectPath));
}

void CWorkSpaceBar::ExpandRoot() { root_->setExpanded(true); }

void CWorkSpaceBar::OpenProjectFile(const std::string& path) {
  const std::string full = AbsoluteForm(path, app_.project.directory);
  if (!documents_.FindByPath(full) && !platform::FileExists(full)) {
    const auto answer = app_.prompter.Ask("The file " + full + " does not exist, do you wish to remove it from your project?",
                                          PromptIcon::Question, PromptButtons::YesNo);
    if (answer != PromptAnswer::Yes) return;
    app_.project.RemoveFile(full);
    RemoveFile(full);
    return;
  }
  documents_.OpenPath(full);
}

void CWorkSpaceBar::OnItemClicked(QTreeWidgetItem* item) {
  const int index = item ? root_->indexOfChild(item) : -1;
  if (index < 0 || projectTree_.items()[static_cast<std::size_t>(index)].missing) return;
  OpenProjectFile(projectTree_.FullPath(index));
}

void CWorkSpaceBar::AddNewFile() {
  const std::string path = S(chooseNewFile(Q(fileDialogFolder())));
  if (path.empty()) return;
  if (!platform::WriteFileAtomic(path, kIncludedSourceFileText)) {
    app_.prompter.Tell("Editor could not create the file " + path +
                           " for writing.\n\nIf you are using Windows Vista then you may need to run Halcyte Editor "
                           "with administrative permissions",
                       PromptIcon::Warning);
    return;
  }
  // The caret goes to the line after the header when the file opens.
  if (app_.project.FindFile(path) < 0) app_.project.AddFile({path, -1});
  AddFile(path);
  documents_.OpenPath(path);
}

void CWorkSpaceBar::ImportExistingFile() {
  const std::string path = S(chooseSourceFile("Import Existing File", Q(fileDialogFolder())));
  if (path.empty()) return;
  setFileDialogFolder(DirectoryOf(path));
  // A file the project already lists is opened, not listed twice.
  if (app_.project.FindFile(path) < 0) app_.project.AddFile({path, 0});
  AddFile(path);
  documents_.OpenPath(path);
}

void CWorkSpaceBar::OpenAllFiles() {
  // Opening may drop missing files from the list, so walk a copy.
  const std::vector<ProjectFile> files = app_.project.files();
  for (const ProjectFile& file : files) OpenProjectFile(file.path);
}

void CWorkSpaceBar::OpenProjectFolder() { showFolder(app_.project.directory); }

void CWorkSpaceBar::SetAsMainFile() {
  const int index = SelectedIndex();
  if (index < 0) return;
  projectTree_.MarkMain(index);
  app_.project.SetMainFile(app_.project.FindFile(projectTree_.FullPath(index)));
  Refresh();
}

void CWorkSpaceBar::RemoveFromProject() {
  const int index = SelectedIndex();
  if (index < 0) return;
  const std::string text = projectTree_.items()[static_cast<std::size_t>(index)].text;
  const auto answer = app_.prompter.Ask("Are you sure you want to remove the source file named " + FileNameOf(text),
                                        PromptIcon::Question, PromptButtons::YesNo);
  if (answer != PromptAnswer::Yes) return;
  const std::string full = projectTree_.FullPath(index);
  // Its document closes without a save question: the user has just said the file goes.
  if (ChildFrame* frame = documents_.FindByPath(full)) documents_.CloseFrame(frame);
  app_.project.RemoveFile(full);
  projectTree_.RemoveAt(index);
  Refresh();
}

void CWorkSpaceBar::OpenContainingFolder() {
  const int index = SelectedIndex();
  if (index >= 0) showFolder(DirectoryOf(projectTree_.FullPath(index)));
}

void CWorkSpaceBar::ShowProperties() {
  const int index = SelectedIndex();
  if (index >= 0) showFileProperties(projectTree_.FullPath(index));
}

void CWorkSpaceBar::LocateFile() {
  const int index = SelectedIndex();
  if (index < 0) return;
  const std::string chosen = S(chooseSourceFile("Locate File", Q(locateFolder_)));
  if (chosen.empty()) return;
  const std::string missing = projectTree_.FullPath(index);
  projectTree_.RemoveAt(index);
  locateFolder_ = DirectoryOf(chosen);
  // The located file takes the missing one's place in the project, so it is there next time too.
  ProjectModel& project = app_.project;
  const int entry = project.FindFile(missing);
  if (project.FindFile(chosen) >= 0)
    project.RemoveFile(missing);  // already listed: the missing entry just goes
  else if (entry >= 0)
    project.SetFilePath(entry, chosen);
  else
    project.AddFile({chosen, 0});
  projectTree_.Add(chosen);
  projectTree_.ReMarkMain();
  Refresh();
  documents_.OpenPath(chosen);
}

QMenu* CWorkSpaceBar::CreateContextMenu(QTreeWidgetItem* item) {
  auto* menu = new QMenu(this);
  const int index = item ? root_->indexOfChild(item) : -1;
  if (item == root_) {
    menu->addAction(Action(CommandId::AddNewFile));
    menu->addAction(Action(CommandId::ImportExistingFile));
    menu->addSeparator();
    menu->addAction(Action(CommandId::OpenAllFiles));
    menu->addAction(Action(CommandId::OpenProjectFolder));
  } else if (index >= 0 && projectTree_.items()[static_cast<std::size_t>(index)].missing) {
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
  if (!item || !tree_->visualItemRect(item).contains(pos)) return;
  tree_->setCurrentItem(item);
  QMenu* menu = CreateContextMenu(item);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(tree_->viewport()->mapToGlobal(pos));
}

}  // namespace ordwell::gui
