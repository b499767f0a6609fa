#pragma once
// The "Solution Explorer" pane: the project session's file list under a root item, the main file in
// bold, missing files marked, and the buttons and menus of the session's file commands.
#include <QDockWidget>
#include <QString>
#include <functional>
#include <map>
#include <string>

#include "core/app/CommandId.h"

class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace ordwell {
class ProjectSession;
}

namespace ordwell::gui {

class CWorkSpaceBar : public QDockWidget {
  Q_OBJECT
 public:
  explicit CWorkSpaceBar(ProjectSession& session, QWidget* parent = nullptr);

  void Reset();  // the bare root, before another project is shown
  // Redraws the items from the session's tree, keeping the selection where it can.
  void Refresh();
  void SetRoot(const std::string& projectName, const std::string& projectPath);
  void ExpandRoot();

  // The commands of the selected item that the pane carries out itself.
  void OpenProjectFolder();
  void OpenContainingFolder();
  void ShowProperties();

  QAction* Action(CommandId id) const;
  QTreeWidget* tree() const { return tree_; }
  QToolBar* projectToolBar() const { return projectToolBar_; }
  QToolBar* fileToolBar() const { return fileToolBar_; }
  // The context menu of an item (root, missing file or file), owned by the caller.
  QMenu* CreateContextMenu(QTreeWidgetItem* item);

  // The desktop and a dialog, replaceable so that tests never block.
  std::function<void(const std::string& folder)> showFolder;  // in the desktop's file manager
  std::function<void(const std::string& path)> showFileProperties;

 private:
  QAction* AddAction(CommandId id, const QString& text, std::function<void()> command);
  void CreateToolBars();
  int SelectedIndex() const;  // the selected file's index in the project tree; -1 for the root or none
  void UpdateSelectionState();
  void ShowContextMenu(const QPoint& pos);
  void OnItemClicked(QTreeWidgetItem* item);

  ProjectSession& session_;
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* root_ = nullptr;
  QToolBar* projectToolBar_ = nullptr;
  QToolBar* fileToolBar_ = nullptr;
  std::map<CommandId, QAction*> actions_;
};

}  // namespace ordwell::gui
