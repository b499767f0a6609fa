/*
 * Gives a pane its tool bar, list and optional companion widget, placed by hand on resize and
 * layout events of the inner widget. A project file is represented by its item's text alone:
 * DisplayName produces the text, and FullPath resolves it back against the project directory.
 * Selection changes and finished commands both lead to the virtual UpdateCommandStates, where a
 * derived pane enables or disables the actions it has registered.
 */
#include "gui/panes/ProjectListPane.h"

#include <QAction>
#include <QEvent>
#include <QListWidget>
#include <QPainter>
#include <QToolBar>

#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectTree.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {

// A client taller than 199 puts the companion below the list, otherwise one wider than 149 puts it
// beside the list, and a smaller one gives it no height. With a toolBarHeight of 25, 200 x 300
// gives the list rows 25 to 148 and the companion rows 149 to 298; 300 x 150 gives the list
// columns 1 to 150 and the companion columns 151 to 298.
PaneGeometry ListAndCompanion(const QSize& client, int toolBarHeight) {
  const int w = client.width();
  const int h = client.height();
  const int t = toolBarHeight;
  if (h > 199) return {QRect(1, t, w - 2, h - t - 151), QRect(1, h - 151, w - 2, 150)};
  if (w > 149) return {QRect(1, t, w - 150, h - t), QRect(w - 149, t, 148, h - t)};
  return {QRect(1, t, w - 2, h - t + 1), QRect(1, h, w - 2, 0)};
}

ProjectListPane::ProjectListPane(ProjectModel& project, Prompter& prompter, const QString& title, const char* name,
                                 QWidget* parent)
    : QDockWidget(title, parent), project_(project), prompter_(prompter) {
  setObjectName(name);
  content_ = new QWidget(this);
  content_->installEventFilter(this);
  toolBar_ = new QToolBar(title, content_);
  toolBar_->setIconSize(QSize(16, 16));
  list_ = new QListWidget(content_);
  list_->setViewMode(QListView::ListMode);
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  list_->setFrameShape(QFrame::NoFrame);  // the pane draws the shadow frame around it
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] { UpdateCommandStates(); });
  setWidget(content_);
}

QAction* ProjectListPane::NewCommand(CommandId id, const QString& text, const QString& tip, const QIcon& icon,
                                     std::function<void()> handler) {
  auto* action = new QAction(icon, text, this);
  action->setToolTip(tip);
  action->setStatusTip(tip);
  action->setData(static_cast<int>(id));
  // The states are refreshed after the handler, since it may have added or removed items.
  connect(action, &QAction::triggered, this, [this, handler = std::move(handler)] {
    handler();
    UpdateCommandStates();
  });
  actions_[id] = action;
  return action;
}

QAction* ProjectListPane::AddCommand(CommandId id, const QString& text, const QString& tip, const QIcon& icon,
                                     std::function<void()> handler) {
  QAction* action = NewCommand(id, text, tip, icon, std::move(handler));
  toolBar_->addAction(action);
  return action;
}

QAction* ProjectListPane::Action(CommandId id) const {
  const auto it = actions_.find(id);
  // Null for an id that was not registered, so a pane must add its commands before it uses the
  // result directly.
  return it == actions_.end() ? nullptr : it->second;
}

void ProjectListPane::SetCompanion(QWidget* companion) {
  companion_ = companion;
  // setParent hides the widget; PlaceControls shows it again if there is room.
  companion_->setParent(content_);
  PlaceControls();
}

void ProjectListPane::PlaceControls() {
  // The extra pixel keeps the frame clear of the tool bar: a hint of 24 gives t = 25, with the
  // tool bar in rows 0 to 23.
  const int t = toolBar_->sizeHint().height() + 1;
  toolBar_->setGeometry(0, 0, content_->width(), t - 1);
  if (!companion_) {
    list_->setGeometry(1, t + 1, content_->width() - 2, content_->height() - t - 2);
    return;
  }
  const PaneGeometry geometry = ListAndCompanion(content_->size(), t);
  list_->setGeometry(geometry.list);
  companion_->setGeometry(geometry.companion);
  companion_->setVisible(geometry.companion.height() > 0);
}

bool ProjectListPane::eventFilter(QObject* watched, QEvent* event) {
  if (watched == content_) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
      PlaceControls();
    } else if (event->type() == QEvent::Paint) {
      QPainter painter(content_);
      painter.setPen(content_->palette().color(QPalette::Shadow));
      // With a one-pixel pen drawRect reaches one pixel past the rectangle's width and height, so
      // moving just the left and top edges puts the line outside the list on all four sides.
      painter.drawRect(list_->geometry().adjusted(-1, -1, 0, 0));
    }
  }
  return QDockWidget::eventFilter(watched, event);
}

std::string ProjectListPane::DisplayName(const std::string& path) const {
  return ProjectTree(project_).DisplayName(path);
}

std::string ProjectListPane::FullPath(const QListWidgetItem* item) const {
  return AbsoluteForm(ToUtf8(item->text()), project_.directory);
}

QListWidgetItem* ProjectListPane::AppendItem(const QString& text) {
  auto* item = new QListWidgetItem(text, list_);
  item->setToolTip(text);
  list_->scrollToItem(item);
  return item;
}

void ProjectListPane::Clear() {
  list_->clear();
  UpdateCommandStates();
}

int ProjectListPane::SelectedCount() const { return static_cast<int>(list_->selectedItems().size()); }

// The count is taken before anything is removed and limits the number of questions; an empty
// selection asks none.
void ProjectListPane::RemoveSelectedAsking(const std::string& questionPrefix,
                                           const std::function<void(const std::string&)>& remove) {
  const int count = SelectedCount();
  int from = 0;  // where the next search for a selected item starts
  for (int n = 0; n < count; ++n) {
    int row = from;
    while (row < list_->count() && !list_->item(row)->isSelected()) ++row;
    if (row >= list_->count()) return;
    QListWidgetItem* item = list_->item(row);
    const std::string name = FileNameOf(ToNativeSeparators(ToUtf8(item->text())));
    if (prompter_.Ask(questionPrefix + name, PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) {
      from = row + 1;
      continue;
    }
    // The callback runs while the item still exists, because FullPath reads its text. takeItem
    // then gives up the list's ownership, so the item has to be deleted here.
    remove(FullPath(item));
    delete list_->takeItem(row);
    from = 0;
  }
}

}  // namespace ordwell::gui
