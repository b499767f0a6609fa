#include "gui/analysis/ClassView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTreeWidget>

#include "core/analysis/CodeItemStore.h"
#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {
namespace {

// The text of an item node and the line a double-click goes to.
template <class Item>
QString NodeText(const Item& item);
template <>
QString NodeText(const ErrorItem& item) {
  return FromCp1252(item.message);
}
template <>
QString NodeText(const FunctionItem& item) {
  return FromCp1252(item.header);
}
template <>
QString NodeText(const TypeItem& item) {
  return FromCp1252(item.name);
}
template <>
QString NodeText(const LabelItem& item) {
  return FromCp1252(item.name);
}
template <>
QString NodeText(const VariableItem& item) {
  return FromCp1252(item.name);
}

int LineOf(const VariableItem& item) { return item.scopeFirst; }
template <class Item>
int LineOf(const Item& item) {
  return item.line;
}

// The first item of file whose node text is text; its line, or 0 when there is none.
template <class Item>
int FindLine(const std::vector<Item>& items, const std::string& file, const QString& text) {
  for (const Item& item : items)
    if (item.file == file && NodeText(item) == text) return LineOf(item);
  return 0;
}

}  // namespace

ClassView::ClassView(CodeItemStore& store, const EditorSettings& settings, Prompter& prompter, QWidget* parent)
    : QDockWidget("Code View", parent), store_(store), settings_(settings), prompter_(prompter) {
  setObjectName("CodeView");
  setWindowIcon(LookIcon(Icon::PaneCodeView));
  tree_ = new QTreeWidget(this);
  tree_->setHeaderHidden(true);
  tree_->setRootIsDecorated(true);
  tree_->setContentsMargins(1, 1, 1, 1);
  tree_->setContextMenuPolicy(Qt::NoContextMenu);
  setWidget(tree_);
  auto* root = new QTreeWidgetItem(tree_, {"Project"});
  root->setIcon(0, LookIcon(Icon::Project));
  const char* names[CategoryCount] = {"Functions", "Types", "Labels", "Variables", "Errors", "Constants"};
  for (int c = 0; c < CategoryCount; ++c) {
    categories_[c] = new QTreeWidgetItem(root, {names[c]});
    categories_[c]->setIcon(0, LookIcon(Icon::Folder));
  }
  tree_->expandAll();
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ActivateItem(item); });
}

void ClassView::RefreshCodeView(const std::string& file) {
  QMetaObject::invokeMethod(
      this, [this, file] { RefreshForFile(file); }, Qt::QueuedConnection);
}

void ClassView::ShowLineErrors(const std::string& text) {
  QMetaObject::invokeMethod(
      this, [this, text] { prompter_.Tell(text, PromptIcon::Information); }, Qt::QueuedConnection);
}

void ClassView::DeleteAllItems() {
  for (QTreeWidgetItem* category : categories_) qDeleteAll(category->takeChildren());
}

void ClassView::RefreshForFile(const std::string& file) {
  file_ = file;
  const QString selected = tree_->currentItem() ? tree_->currentItem()->text(0) : QString();
  const int scroll = tree_->verticalScrollBar()->value();
  tree_->setUpdatesEnabled(false);
  DeleteAllItems();
  auto lock = store_.TryLock(CodeItemStore::kViewWait);
  if (!lock.owns_lock()) {
    tree_->setUpdatesEnabled(true);
    return;
  }
  if (settings_.CodeViewOrder == 1) store_.SortByName(lock);
  const CodeItems& items = store_.Items(lock);
  const QIcon icons[CategoryCount] = {LookIcon(Icon::Function), LookIcon(Icon::Type),    LookIcon(Icon::Label),
                                      LookIcon(Icon::Variable), LookIcon(Icon::Warning), LookIcon(Icon::Constant)};
  const auto add = [&](Category category, const auto& list) {
    for (const auto& item : list) {
      if (item.file != file) continue;
      auto* node = new QTreeWidgetItem(categories_[category], {NodeText(item)});
      node->setIcon(0, icons[category]);
      if (!selected.isEmpty() && node->text(0) == selected) tree_->setCurrentItem(node);
    }
  };
  add(Errors, items.errors);
  add(Functions, items.functions);
  add(Types, items.types);
  add(Labels, items.labels);
  add(Variables, items.variables);
  add(Constants, items.constants);
  lock.unlock();
  tree_->expandAll();
  tree_->verticalScrollBar()->setValue(scroll);
  tree_->setUpdatesEnabled(true);
  if (refreshed) refreshed();
}

void ClassView::ActivateItem(QTreeWidgetItem* item) {
  if (!item || !item->parent() || !item->parent()->parent()) return;  // the root or a category
  auto lock = store_.TryLock(CodeItemStore::kClassifyWait);
  if (!lock.owns_lock()) return;
  const CodeItems& items = store_.Items(lock);
  const QString text = item->text(0);
  int line = 0;
  const QTreeWidgetItem* category = item->parent();
  if (category == categories_[Functions]) line = FindLine(items.functions, file_, text);
  if (category == categories_[Types]) line = FindLine(items.types, file_, text);
  if (category == categories_[Labels]) line = FindLine(items.labels, file_, text);
  if (category == categories_[Variables]) line = FindLine(items.variables, file_, text);
  if (category == categories_[Errors]) line = FindLine(items.errors, file_, text);
  if (category == categories_[Constants]) line = FindLine(items.constants, file_, text);
  lock.unlock();
  if (goToLine) goToLine(line);
}

}  // namespace ordwell::gui
