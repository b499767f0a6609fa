/*
 * Keeps document pages in tab groups laid out by one splitter. New pages and tab moves go to the
 * group last used, which is tracked through focus and tab changes. Pages move by leaving one tab
 * widget and joining another, and a group emptied that way is dropped unless it is the last. The
 * vector of groups follows screen order, because previous and next are worked out from it.
 */
#include "gui/app/DocumentArea.h"

#include <QApplication>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace ordwell::gui {

DocumentArea::DocumentArea(QWidget* parent) : QWidget(parent) {
  setObjectName("documentArea");
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setChildrenCollapsible(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter_);
  // The first group must exist before anything asks for the active one, which falls back on the
  // front of groups_.
  lastActive_ = NewTabWidget();
  splitter_->addWidget(lastActive_);
  // The signal covers the whole application. Focus moving to a widget outside the groups, or to
  // none, leaves lastActive_ alone, so commands still act on the group used last.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    for (QTabWidget* group : groups_) {
      if (now && group->isAncestorOf(now) && group != lastActive_) {
        lastActive_ = group;
        Q_EMIT activePageChanged();
      }
    }
  });
}

// Registers the group at the end of groups_ but does not place it in the splitter; the caller does
// that.
QTabWidget* DocumentArea::NewTabWidget() {
  auto* tabs = new QTabWidget;
  tabs->setDocumentMode(true);
  tabs->setTabsClosable(true);
  tabs->setMovable(true);
  tabs->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(tabs, &QTabWidget::currentChanged, this, [this, tabs] {
    lastActive_ = tabs;
    Q_EMIT activePageChanged();
  });
  // Only asks for the close: the page stays until RemovePage is called.
  connect(tabs, &QTabWidget::tabCloseRequested, this,
          [this, tabs](int index) { Q_EMIT closeRequested(tabs->widget(index)); });
  connect(tabs->tabBar(), &QWidget::customContextMenuRequested, this, [this, tabs](const QPoint& pos) {
    const int index = tabs->tabBar()->tabAt(pos);
    // A click beside the tabs gives -1 and opens no menu.
    if (index < 0) return;
    tabs->setCurrentIndex(index);
    Q_EMIT tabMenuRequested(tabs->widget(index), tabs->tabBar()->mapToGlobal(pos));
  });
  groups_.push_back(tabs);
  return tabs;
}

// groups_ is never empty: the constructor adds a group, and removal requires more than one.
QTabWidget* DocumentArea::ActiveGroup() const {
  if (lastActive_ && std::find(groups_.begin(), groups_.end(), lastActive_) != groups_.end()) return lastActive_;
  return groups_.front();
}

void DocumentArea::AddPage(QWidget* page, const QString& title) { ActiveGroup()->addTab(page, title); }

QTabWidget* DocumentArea::GroupOf(QWidget* page) const {
  for (QTabWidget* group : groups_)
    if (group->indexOf(page) >= 0) return group;
  return nullptr;
}

// Takes the page out of its group without deleting it, as removeTab leaves the widget alive. An
// unknown page is ignored.
void DocumentArea::RemovePage(QWidget* page) {
  QTabWidget* group = GroupOf(page);
  if (!group) return;
  group->removeTab(group->indexOf(page));
  if (group->count() == 0 && groups_.size() > 1) {
    groups_.erase(std::find(groups_.begin(), groups_.end(), group));
    if (lastActive_ == group) lastActive_ = groups_.front();
    // Deferred, since this may run inside a signal sent by the same tab widget.
    group->deleteLater();
  }
  Q_EMIT activePageChanged();
}

void DocumentArea::SetTitle(QWidget* page, const QString& title) {
  if (QTabWidget* group = GroupOf(page)) group->setTabText(group->indexOf(page), title);
}

QString DocumentArea::Title(QWidget* page) const {
  QTabWidget* group = GroupOf(page);
  return group ? group->tabText(group->indexOf(page)) : QString();
}

void DocumentArea::Activate(QWidget* page) {
  QTabWidget* group = GroupOf(page);
  if (!group) return;
  lastActive_ = group;
  group->setCurrentWidget(page);
  Q_EMIT activePageChanged();
}

QWidget* DocumentArea::ActivePage() const { return ActiveGroup()->currentWidget(); }

std::vector<QWidget*> DocumentArea::Pages() const {
  std::vector<QWidget*> pages;
  for (QTabWidget* group : groups_)
    for (int i = 0; i < group->count(); ++i) pages.push_back(group->widget(i));
  return pages;
}

DocumentArea::Moves DocumentArea::PossibleMoves() const {
  QTabWidget* group = ActiveGroup();
  Moves moves;
  if (!group->currentWidget()) return moves;
  // A new group needs another tab to stay behind, and all groups lie in one direction.
  if (group->count() > 1) {
    moves.newVerticalGroup = groups_.size() == 1 || splitter_->orientation() == Qt::Horizontal;
    moves.newHorizontalGroup = groups_.size() == 1 || splitter_->orientation() == Qt::Vertical;
  }
  // With three groups and the middle one active, at is 1 and both directions are open; at 0 only
  // the next one is.
  const auto at = std::find(groups_.begin(), groups_.end(), group) - groups_.begin();
  moves.toPrevious = at > 0;
  moves.toNext = at + 1 < static_cast<long>(groups_.size());
  return moves;
}

// The page must already be in a group other than the target. Its title is read before removal,
// because the tab's text goes with the tab.
void DocumentArea::MovePage(QWidget* page, QTabWidget* to) {
  QTabWidget* from = GroupOf(page);
  const QString title = from->tabText(from->indexOf(page));
  from->removeTab(from->indexOf(page));
  to->addTab(page, title);
  to->setCurrentWidget(page);
  lastActive_ = to;
  if (from->count() == 0 && groups_.size() > 1) {
    groups_.erase(std::find(groups_.begin(), groups_.end(), from));
    from->deleteLater();
  }
  page->setFocus();
  Q_EMIT activePageChanged();
}

void DocumentArea::NewGroup(Qt::Orientation orientation) {
  const Moves moves = PossibleMoves();
  // Side by side (a horizontal splitter) makes a vertical group.
  if (!(orientation == Qt::Horizontal ? moves.newVerticalGroup : moves.newHorizontalGroup)) return;
  QTabWidget* from = ActiveGroup();
  QWidget* page = from->currentWidget();
  splitter_->setOrientation(orientation);
  QTabWidget* group = NewTabWidget();
  // NewTabWidget has just put the new group last, so the search stops before it. From A in A, B,
  // at is 0 and the new group N goes to index 1, giving A, N, B in both the vector and the
  // splitter.
  const auto at = std::find(groups_.begin(), groups_.end() - 1, from) - groups_.begin();
  // Keep groups_ in screen order: the new group follows the one it came from.
  groups_.pop_back();
  groups_.insert(groups_.begin() + at + 1, group);
  splitter_->insertWidget(static_cast<int>(at) + 1, group);
  MovePage(page, group);
}

void DocumentArea::MoveToGroup(Direction direction) {
  QTabWidget* from = ActiveGroup();
  const auto at =
      std::find(groups_.begin(), groups_.end(), from) - groups_.begin() + (direction == Direction::Next ? 1 : -1);
  // Moving past either end does nothing. A lone tab may move here, and MovePage then removes the
  // group it leaves.
  if (at < 0 || at >= static_cast<long>(groups_.size()) || !from->currentWidget()) return;
  MovePage(from->currentWidget(), groups_[static_cast<std::size_t>(at)]);
}

}  // namespace ordwell::gui
