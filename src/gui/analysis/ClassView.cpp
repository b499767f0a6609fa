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

// A node of an item: its text and its category's shared icon answered from two members. A plain
// node keeps both in per-column lists of variants, three blocks more per node, which a file with
// a hundred thousand items pays in tens of megabytes.
class ItemNode : public QTreeWidgetItem {
 public:
  ItemNode(QString text, QIcon icon) : text_(std::move(text)), icon_(std::move(icon)) {}

  const QString& Text() const { return text_; }

  QVariant data(int column, int role) const override {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) return text_;
    if (column == 0 && role == Qt::DecorationRole) return icon_;
    return QTreeWidgetItem::data(column, role);
  }
  void setData(int column, int role, const QVariant& value) override {
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
      text_ = value.toString();
      emitDataChanged();
      return;
    }
    QTreeWidgetItem::setData(column, role, value);
  }

 private:
  QString text_;
  QIcon icon_;  // shares the category's icon
};

// Every child of a category is an item node.
const QString& NodeTextOf(const QTreeWidgetItem* node) { return static_cast<const ItemNode*>(node)->Text(); }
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

// Gives the texts at the beginning and at the end of texts that equal those of last the characters
// of last, as the diff on the user-interface thread would match them. The copies are freed here,
// on the thread that made them, and the user-interface thread has mostly references to drop.
void ShareUnchanged(std::vector<QString>& texts, const std::vector<QString>& last) {
  const std::size_t count = texts.size(), old = last.size();
  std::size_t head = 0;
  for (; head < count && head < old && texts[head] == last[head]; ++head) texts[head] = last[head];
  for (std::size_t tail = 0;
       tail < count - head && tail < old - head && texts[count - 1 - tail] == last[old - 1 - tail]; ++tail)
    texts[count - 1 - tail] = last[old - 1 - tail];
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
  tree_->setUniformRowHeights(true);  // spares measuring every row of a long list
  setWidget(tree_);
  auto* root = new QTreeWidgetItem(tree_, {"Project"});
  root->setIcon(0, LookIcon(Icon::Project));
  const char* names[CategoryCount] = {"Functions", "Types", "Labels", "Variables", "Errors", "Constants"};
  for (int c = 0; c < CategoryCount; ++c) {
    categories_[c] = new QTreeWidgetItem(root, {names[c]});
    categories_[c]->setIcon(0, LookIcon(Icon::Folder));
  }
  tree_->expandAll();
  const Icon icons[CategoryCount] = {Icon::Function, Icon::Type,    Icon::Label,
                                     Icon::Variable, Icon::Warning, Icon::Constant};
  for (int c = 0; c < CategoryCount; ++c) icons_[c] = LookIcon(icons[c]);
  connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ActivateItem(item); });
}

void ClassView::RefreshCodeView(const std::string& file) {
  // The texts are taken here, off the user-interface thread, which then only changes what differs.
  auto content = std::make_shared<std::optional<Content>>(TakeContent(file, sortByName_.load(), true));
  QMetaObject::invokeMethod(
      this,
      [this, file, content] {
        if (*content) Show(file, **content);
      },
      Qt::QueuedConnection);
}

void ClassView::ShowLineErrors(const std::string& text) {
  QMetaObject::invokeMethod(
      this, [this, text] { prompter_.Tell(text, PromptIcon::Information); }, Qt::QueuedConnection);
}

void ClassView::DeleteAllItems() {
  for (QTreeWidgetItem* category : categories_) qDeleteAll(category->takeChildren());
  const std::lock_guard taken(takenMutex_);
  takenFile_.clear();
  taken_ = {};
}

std::optional<ClassView::Content> ClassView::TakeContent(const std::string& file, bool sortByName, bool waitForModel) {
  auto lock = waitForModel ? store_.LockWithoutLimit() : store_.TryLock(CodeItemStore::kViewWait);
  if (!lock.owns_lock()) return std::nullopt;
  if (sortByName) store_.SortByName(lock);
  // The name index of the new lists is built here too, off the user-interface thread: otherwise the
  // editors' first word classification after the refresh builds it there.
  store_.Index(lock);
  const CodeItems& items = store_.Items(lock);
  Content content;
  content.sortedByName = sortByName;
  const auto take = [&](Category category, const auto& list) {
    std::vector<QString>& texts = content.texts[category];
    for (const auto& item : list)
      if (item.file == file) texts.push_back(NodeText(item));
  };
  take(Errors, items.errors);
  take(Functions, items.functions);
  take(Types, items.types);
  take(Labels, items.labels);
  take(Variables, items.variables);
  take(Constants, items.constants);
  lock.unlock();
  const std::lock_guard taken(takenMutex_);
  if (file == takenFile_)
    for (int c = 0; c < CategoryCount; ++c) ShareUnchanged(content.texts[c], taken_[c]);
  takenFile_ = file;
  taken_ = content.texts;
  return content;
}

void ClassView::RefreshForFile(const std::string& file) {
  sortByName_ = settings_.CodeViewOrder == 1;
  if (std::optional<Content> content = TakeContent(file, sortByName_.load(), false)) Show(file, *content);
}

void ClassView::Show(const std::string& file, Content& content) {
  // Taken in an order the settings no longer ask for: taken again, here.
  if (content.sortedByName != (settings_.CodeViewOrder == 1)) return RefreshForFile(file);
  file_ = file;
  QTreeWidgetItem* current = tree_->currentItem();
  const QString selected = current ? current->text(0) : QString();
  const int scroll = tree_->verticalScrollBar()->value();
  tree_->setUpdatesEnabled(false);
  QTreeWidgetItem* match = nullptr;
  for (const Category category : {Errors, Functions, Types, Labels, Variables, Constants})
    ShowCategory(category, content.texts[category], selected, current, match);
  // The current node stays current where it stayed in the tree (taking a list out moves the tree's
  // current item elsewhere); otherwise a new node of the same text takes its place.
  if (QTreeWidgetItem* chosen = current ? current : match; chosen && chosen != tree_->currentItem())
    tree_->setCurrentItem(chosen);
  // Only the root and the categories have children: expanding them alone leaves no record behind
  // for every item, as expanding the whole tree would on each refresh.
  tree_->topLevelItem(0)->setExpanded(true);
  for (QTreeWidgetItem* category : categories_) category->setExpanded(true);
  tree_->verticalScrollBar()->setValue(scroll);
  tree_->setUpdatesEnabled(true);
  Q_EMIT refreshed();
}

void ClassView::ShowCategory(Category category, std::vector<QString>& texts, const QString& selected,
                             QTreeWidgetItem*& current, QTreeWidgetItem*& match) {
  QTreeWidgetItem* parent = categories_[category];
  const int old = parent->childCount();
  const int count = static_cast<int>(texts.size());
  // What an edit leaves alone is at the beginning and at the end of each list.
  int head = 0;
  while (head < old && head < count && NodeTextOf(parent->child(head)) == texts[head]) ++head;
  int tail = 0;
  while (tail < old - head && tail < count - head &&
         NodeTextOf(parent->child(old - 1 - tail)) == texts[count - 1 - tail])
    ++tail;
  const int removed = old - head - tail, added = count - head - tail;
  if (removed == 0 && added == 0) return;

  QList<QTreeWidgetItem*> fresh;
  fresh.reserve(added);
  for (int i = head; i < head + added; ++i) {
    auto* node = new ItemNode(std::move(texts[i]), icons_[category]);
    if (!selected.isEmpty() && node->Text() == selected) match = node;
    fresh.append(node);
  }
  const auto drop = [&](QTreeWidgetItem* node) {
    if (node == current) current = nullptr;
    delete node;
  };
  // A few nodes are replaced one by one; many, with the whole list taken out and put back at once,
  // which the tree handles as one change instead of one per node.
  constexpr int kFewChanges = 64;
  if (removed + added <= kFewChanges) {
    for (int k = 0; k < removed; ++k) drop(parent->takeChild(head));
    parent->insertChildren(head, fresh);
    return;
  }
  QList<QTreeWidgetItem*> children = parent->takeChildren();
  for (int i = head; i < head + removed; ++i) drop(children[i]);
  QList<QTreeWidgetItem*> shown;
  shown.reserve(count);
  shown.append(children.mid(0, head));
  shown.append(fresh);
  shown.append(children.mid(old - tail));
  parent->addChildren(shown);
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
  Q_EMIT lineActivated(line);
}

}  // namespace ordwell::gui
