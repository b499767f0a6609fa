#pragma once
// The "Solution Explorer" pane: the project's source files under a root item, the main file in
// bold, missing files marked, and the commands that add, open, remove, locate and inspect them.
#include <QDockWidget>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "core/app/CommandId.h"
#include "core/project/ProjectTree.h"

class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ordwell::gui {

class App;
class DocumentManager;

class CWorkSpaceBar : public QDockWidget {
  Q_OBJECT
 public:
  CWorkSpaceBar(App& app, DocumentManager& documents, QWidget* parent = nullptr);

  // What the project reader, the documents and the project commands do to the tree.
  void Reset();  // the bare root
  void AddFile(const std::string& path);
  void RemoveFile(const std::string& path);
  void ReMarkMain();
  // After the project moved to folder: the Locate File dialog starts there, and full paths that
  // now lie in the project folder show as relative names.
  void Rebase(const std::string& folder);
  void RenameFile(const std::string& oldPath, const std::string& newPath);
  void SetRoot(const std::string& projectName, const std::string& projectPath);
  void ExpandRoot();

  // Commands, also reached from the frame (File > New > "File (Add to Project)" and File > Open >
  // "File... (Add to Project)" run AddNewFile and ImportExistingFile).
  void AddNewFile();
  void ImportExistingFile();
  void OpenAllFiles();
  void OpenProjectFolder();
  void SetAsMainFile();
  void RemoveFromProject();
  void OpenContainingFolder();
  void ShowProperties();
  void LocateFile();
  // Activates the file's document or opens it; offers to drop a file that is gone.
  void OpenProjectFile(const std::string& path);

  QAction* Action(CommandId id) const;
  QTreeWidget* tree() const { return tree_; }
  QToolBar* projectToolBar() const { return projectToolBar_; }
  QToolBar* fileToolBar() const { return fileToolBar_; }
  // The context menu of an item (root, missing file or file), owned by the caller.
  QMenu* CreateContextMenu(QTreeWidgetItem* item);

  // The frame's file-dialog folder: the add-file dialogs start there and an import moves it. Until
  // the frame provides its own, the pane keeps one, starting in the installation's "Projects/".
  std::function<std::string()> fileDialogFolder;
  std::function<void(const std::string&)> setFileDialogFolder;
  // Dialogs and the desktop, replaceable so that tests never block. Empty strings mean cancelled.
  std::function<QString(const QString& folder)> chooseNewFile;  // asks before replacing a file
  std::function<QString(const QString& title, const QString& folder)> chooseSourceFile;
  std::function<void(const std::string& folder)> showFolder;  // in the desktop's file manager
  std::function<void(const std::string& path)> showFileProperties;

 private:
  QAction* AddAction(CommandId id, const QString& text, void (CWorkSpaceBar::*slot)());
  void CreateToolBars();
  // Redraws the items from the project tree, keeping the selection where it can.
  void Refresh();
  int SelectedIndex() const;  // the selected file's index in the project tree; -1 for the root or none
  void UpdateSelectionState();
  void ShowContextMenu(const QPoint& pos);
  void OnItemClicked(QTreeWidgetItem* item);

  App& app_;
  DocumentManager& documents_;
  ProjectTree projectTree_;
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* root_ = nullptr;
  QToolBar* projectToolBar_ = nullptr;
  QToolBar* fileToolBar_ = nullptr;
  std::map<CommandId, QAction*> actions_;
  std::string locateFolder_;
  std::string ownFileDialogFolder_;
};

}  // namespace ordwell::gui
