#pragma once
// The common shape of the media, cursor and to-do panes: a toolbar over a one-column list of the
// project's entries and, for two of them, a companion control placed by one layout rule.
#include <QDockWidget>
#include <QRect>
#include <functional>
#include <map>
#include <string>

#include "core/app/CommandId.h"

class QListWidget;
class QListWidgetItem;
class QToolBar;

namespace ordwell {
class ProjectModel;
class Prompter;
}  // namespace ordwell

namespace ordwell::gui {

struct PaneGeometry {
  QRect list;
  QRect companion;
};
// Below the list when the pane is taller than 199, beside it when wider than 149, else hidden.
// toolBarHeight is the toolbar's own height plus one.
PaneGeometry ListAndCompanion(const QSize& client, int toolBarHeight);

class ProjectListPane : public QDockWidget {
  Q_OBJECT
 public:
  ProjectListPane(ProjectModel& project, Prompter& prompter, const QString& title, const char* name, QWidget* parent);

  QListWidget& list() const { return *list_; }
  QToolBar& toolBar() const { return *toolBar_; }
  QAction* Action(CommandId id) const;
  // Empties the list (the project closed).
  virtual void Clear();
  // Enables the toolbar's commands as the list's selection allows.
  virtual void UpdateCommandStates() = 0;

  // The list text of a path: a bare name in the project folder, a relative path below it, the full
  // path elsewhere; and back.
  std::string DisplayName(const std::string& path) const;
  std::string FullPath(const QListWidgetItem* item) const;

 protected:
  // A command of the pane: NewCommand makes it, AddCommand also puts it on the toolbar.
  QAction* NewCommand(CommandId id, const QString& text, const QString& tip, const QIcon& icon,
                      std::function<void()> handler);
  QAction* AddCommand(CommandId id, const QString& text, const QString& tip, const QIcon& icon,
                      std::function<void()> handler);
  void SetCompanion(QWidget* companion);
  // Appends the item and scrolls it into view.
  QListWidgetItem* AppendItem(const QString& text);
  // Delete with a question per item: for every item selected when it starts, asks questionPrefix +
  // the item's file name; Yes removes it from the project (remove gets its full path) and the list.
  void RemoveSelectedAsking(const std::string& questionPrefix, const std::function<void(const std::string&)>& remove);
  int SelectedCount() const;

  bool eventFilter(QObject* watched, QEvent* event) override;

  ProjectModel& project_;
  Prompter& prompter_;

 private:
  void PlaceControls();

  QWidget* content_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QListWidget* list_ = nullptr;
  QWidget* companion_ = nullptr;
  std::map<CommandId, QAction*> actions_;
};

}  // namespace ordwell::gui
