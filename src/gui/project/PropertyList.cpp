/*
 * Shows the build properties as rows of a tree and turns in-place edits into valueEdited signals.
 * One row per property is made once, found by its id in items_, and moved by Arrange between
 * groups and a flat sorted list. A click opens an editor made by the delegate, whose commit writes
 * the value column; the tree then reports itemChanged, and the constructor's handler emits the
 * signal. Code that changes a value or its colour itself raises loading_ first, which keeps that
 * handler quiet.
 */
#include "gui/project/PropertyList.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/app/QtText.h"

namespace ordwell::gui {
namespace {

constexpr int kPropertyRole = Qt::UserRole;  // on the name column: the PropertyId of a property row

// Group rows get no data under this role, so an invalid variant tells them from property rows.
// IdOf is only for rows that pass this test, as an invalid variant would convert to id 0.
bool IsProperty(const QTreeWidgetItem* item) { return item && item->data(0, kPropertyRole).isValid(); }
PropertyId IdOf(const QTreeWidgetItem* item) { return static_cast<PropertyId>(item->data(0, kPropertyRole).toInt()); }

// A file value: typed, or chosen with the browse button beside it.
class FileEditor : public QWidget {
 public:
  FileEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    text = new QLineEdit(this);
    browse = new QToolButton(this);
    browse->setObjectName("browse");
    browse->setText("...");
    layout->addWidget(text);
    layout->addWidget(browse);
    // The view gives the focus to the editor as a whole; the proxy hands it to the line edit, so
    // typing works at once.
    setFocusProxy(text);
  }
  QLineEdit* text;
  QToolButton* browse;
};

// Makes the editor that fits the property's kind and carries the value between it and the value
// column. The two data methods tell editors apart by type, so a new type of editor needs a branch
// in both.
class PropertyDelegate : public QStyledItemDelegate {
 public:
  explicit PropertyDelegate(PropertyList& list) : QStyledItemDelegate(&list), list_(list) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    const QModelIndex name = index.siblingAtColumn(0);
    // The id sits on the name column only, hence the lookup there. Returning null makes the view
    // open no editor for names and group rows.
    if (index.column() != 1 || !name.data(kPropertyRole).isValid()) return nullptr;
    const auto id = static_cast<PropertyId>(name.data(kPropertyRole).toInt());
    // createEditor is const, but the handlers below emit signals, which are non-const members.
    auto* self = const_cast<PropertyDelegate*>(this);
    switch (PropertyInfoOf(id).kind) {
      case PropertyKind::List: {
        auto* combo = new QComboBox(parent);
        for (const std::string& choice : PropertyChoices(id)) combo->addItem(ToQString(choice));
        // A pick is the edit: it takes effect at once.
        connect(combo, &QComboBox::activated, self, [self, combo] {
          Q_EMIT self->commitData(combo);
          Q_EMIT self->closeEditor(combo);
        });
        return combo;
      }
      case PropertyKind::File: {
        auto* editor = new FileEditor(parent);
        const auto finish = [self, editor] {
          Q_EMIT self->commitData(editor);
          Q_EMIT self->closeEditor(editor);
        };
        connect(editor->text, &QLineEdit::returnPressed, self, finish);
        connect(editor->browse, &QToolButton::clicked, self, [this, editor, id, finish] {
          const QString chosen = list_.chooseFile(list_.browseFolder(), PropertyList::FileFilter(id));
          // A cancelled dialog leaves the editor open with its text untouched.
          if (chosen.isEmpty()) return;
          editor->text->setText(chosen);
          finish();
        });
        return editor;
      }
      case PropertyKind::Text: break;
    }
    // Needs no connections: the base class commits a line edit on Enter or when it loses the
    // focus.
    return new QLineEdit(parent);
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    const QString value = index.data().toString();
    // FileEditor has no Q_OBJECT, so dynamic_cast has to recognise it. A value that is not among
    // the choices gives index -1, and the combo then shows none.
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      combo->setCurrentIndex(combo->findText(value));
    else if (auto* file = dynamic_cast<FileEditor*>(editor))
      file->text->setText(value);
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
      line->setText(value);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    QString value;
    if (auto* combo = qobject_cast<QComboBox*>(editor))
      value = combo->currentText();
    else if (auto* file = dynamic_cast<FileEditor*>(editor))
      value = file->text->text();
    else if (auto* line = qobject_cast<QLineEdit*>(editor))
      value = line->text();
    // This raises itemChanged while loading_ is down, which is how an edit reaches valueEdited.
    model->setData(index, value);
  }

 private:
  PropertyList& list_;
};

}  // namespace

PropertyList::PropertyList(Use use, QWidget* parent) : QWidget(parent), use_(use) {
  chooseFile = [this](const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(this, QString(), folder, filter);
  };
  tree_ = new QTreeWidget(this);
  tree_->setObjectName("propertyTree");
  tree_->setColumnCount(2);
  tree_->setHeaderLabels({"Property", "Value"});
  tree_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
  tree_->header()->setStretchLastSection(true);
  tree_->setAlternatingRowColors(true);
  tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);  // the value column opens its editor itself
  // The view does not own its delegate; the list does, as the parent set by the delegate's
  // constructor.
  tree_->setItemDelegate(new PropertyDelegate(*this));
  description_ = new QLabel(this);
  description_->setObjectName("description");
  description_->setWordWrap(true);
  description_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  description_->setFrameShape(QFrame::StyledPanel);
  description_->setMinimumHeight(description_->fontMetrics().lineSpacing() * 4);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(tree_, 1);
  layout->addWidget(description_);

  for (const PropertyInfo& info : Properties()) {
    auto* item = new QTreeWidgetItem({ToQString(info.name), QString()});
    item->setData(0, kPropertyRole, static_cast<int>(info.id));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
    // Ids serve as indexes, so they must lie in 0 to kPropertyCount - 1, and each slot needs an
    // entry in Properties(), because Arrange dereferences them all.
    items_[static_cast<std::size_t>(info.id)] = item;
  }
  Arrange();
  tree_->resizeColumnToContents(0);

  connect(tree_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
    if (!loading_ && column == 1 && IsProperty(item)) Q_EMIT valueEdited(IdOf(item), ToUtf8(item->text(1)));
  });
  connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ShowDescription(item); });
  // The clicked column is not looked at, so a click on the name opens the value's editor too.
  const auto edit = [this](QTreeWidgetItem* item) {
    if (IsProperty(item)) EditValue(IdOf(item));
  };
  connect(tree_, &QTreeWidget::itemClicked, this, edit);
  connect(tree_, &QTreeWidget::itemActivated, this, edit);
}

// An id other than Icon gets the program filter, so a file property of another type would need its
// own case here.
QString PropertyList::FileFilter(PropertyId id) {
  if (id == PropertyId::Icon) return "Icon Files (*.ico);;Bitmap Files (*.bmp)";
  return "Exe Files (*.exe);;Screensaver Files (*.scr)";
}

void PropertyList::SetValue(PropertyId id, const std::string& value) {
  // setText emits itemChanged before it returns, so the flag need only be up around this one call.
  loading_ = true;
  Item(id)->setText(1, ToQString(value));
  loading_ = false;
}

std::string PropertyList::Value(PropertyId id) const { return ToUtf8(Item(id)->text(1)); }

void PropertyList::SetItemEnabled(PropertyId id, bool enabled) {
  // A disabled item is greyed and cannot be edited, but can still be selected for its description.
  // The tree reports these changes as item changes too; they are no edit of the value.
  QTreeWidgetItem* item = Item(id);
  loading_ = true;
  item->setFlags(enabled ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable);
  // An empty variant removes the colour set earlier, and the row falls back to the normal text
  // colour.
  const QVariant grey = enabled ? QVariant() : QVariant(tree_->palette().brush(QPalette::Disabled, QPalette::Text));
  for (int column = 0; column < 2; ++column) item->setData(column, Qt::ForegroundRole, grey);
  loading_ = false;
}

bool PropertyList::IsItemEnabled(PropertyId id) const { return Item(id)->flags() & Qt::ItemIsEditable; }

void PropertyList::SetAlphabetical(bool alphabetical) {
  if (alphabetical == alphabetical_) return;
  alphabetical_ = alphabetical;
  Arrange();
}

void PropertyList::EditValue(PropertyId id) {
  QTreeWidgetItem* item = Item(id);
  if (!IsItemEnabled(id)) return;
  // Becoming current also brings up the description. editItem is an explicit request and so works
  // in spite of NoEditTriggers.
  tree_->setCurrentItem(item, 1);
  tree_->editItem(item, 1);
}

void PropertyList::Arrange() {
  QTreeWidgetItem* current = tree_->currentItem();
  // The property items move between the groups and the top level; the groups are made anew.
  for (QTreeWidgetItem* item : items_) {
    if (QTreeWidgetItem* parent = item->parent())
      parent->removeChild(item);
    else if (const int index = tree_->indexOfTopLevelItem(item); index >= 0)
      tree_->takeTopLevelItem(index);
  }
  // clear() deletes whatever is still in the tree, by now just the group rows. A property row left
  // in it would be deleted too, and its pointer in items_ would dangle.
  tree_->clear();
  if (alphabetical_) {
    std::vector<QTreeWidgetItem*> sorted(items_.begin(), items_.end());
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->text(0) < b->text(0); });
    for (QTreeWidgetItem* item : sorted) tree_->addTopLevelItem(item);
  } else {
    QTreeWidgetItem* group = nullptr;
    for (const PropertyInfo& info : Properties()) {
      // A new group starts whenever the name differs from the one before, so Properties() must
      // keep a group's members together: groups A, A, B, A would give three headings, with A
      // twice.
      if (!group || group->text(0) != info.group) {
        group = new QTreeWidgetItem(tree_, {ToQString(info.group)});
        // Spanning takes effect only for an item already in a tree, which is why the group is
        // created with tree_ as its parent.
        group->setFirstColumnSpanned(true);
        group->setFlags(Qt::ItemIsEnabled);
        QFont font = group->font(0);
        font.setBold(true);
        group->setFont(0, font);
      }
      group->addChild(Item(info.id));
    }
    tree_->expandAll();
  }
  if (IsProperty(current)) tree_->setCurrentItem(current);
}

void PropertyList::ShowDescription(QTreeWidgetItem* item) {
  if (!IsProperty(item)) {
    description_->clear();
    return;
  }
  const PropertyInfo& info = PropertyInfoOf(IdOf(item));
  // A property with no separate wording for the defaults page (null) falls back to the common one.
  const char* text =
      use_ == Use::DefaultsPage && info.defaultsDescription ? info.defaultsDescription : info.description;
  // The label reads this as rich text, so name and description are escaped: a "<" in them shows as
  // itself.
  description_->setText("<b>" + ToQString(info.name).toHtmlEscaped() + "</b><br>" + ToQString(text).toHtmlEscaped());
}

QString PropertyList::DescriptionText() const { return description_->text(); }

}  // namespace ordwell::gui
