/*
 * Shows the host's plug-ins as rows with check boxes and applies the ticks in one go. Row i stands
 * for plug-in i of the host throughout, so the rows must keep the order in which they were added.
 * Ticking a box changes only the dialog; Commit passes the states to the host, stores what it
 * returns in the settings and saves them, while Cancel leaves both alone. SetCurrent is where the
 * changes of selection and check box meet: it keeps the current row, the details text and the
 * plug-in About is sent to in agreement.
 */
#include "gui/plugins/PluginManagerDialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/app/EditorSettings.h"
#include "core/plugins/PluginHost.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {
namespace {

constexpr int kEnabledColumn = 0;
constexpr int kNameColumn = 1;

// The "Enabled" column holds only a check box, centred; a click anywhere in the cell toggles it.
class CentredCheckDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Draws in two passes: first the cell without its check box, which keeps the selection
  // background, then the box alone in the middle. The style is asked only for the size of the box,
  // as its usual position is not centred.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
    const QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &item, item.widget);
    QStyleOptionViewItem background(item);
    background.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, item.widget);
    QStyleOptionViewItem check(item);
    // A box 14 pixels wide in a cell of 60 starts 23 pixels from the cell's left edge.
    check.rect = QStyle::alignedRect(item.direction, Qt::AlignCenter, box.size(), item.rect);
    check.state &= ~QStyle::State_HasFocus;
    check.state |= item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, item.widget);
  }

  // Replaces the base handling, which accepts clicks only on the box's usual place. Everything but
  // the release of the left button returns false, key presses included, so Space needs the
  // dialog's own shortcut.
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem&,
                   const QModelIndex& index) override {
    // The cast is valid only because the event type has been tested first.
    if (event->type() != QEvent::MouseButtonRelease || static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
      return false;
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    return model->setData(index, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }
};

}  // namespace

PluginManagerDialog::PluginManagerDialog(PluginHost& host, EditorSettings& settings, Prompter& prompter,
                                         QWidget* parent)
    : QDialog(parent), host_(host), settings_(settings), prompter_(prompter) {
  setWindowTitle("Plugin Manager");
  list_ = new QTreeWidget(this);
  list_->setObjectName("pluginList");
  list_->setColumnCount(2);
  list_->setHeaderLabels({"Enabled", "Name"});
  list_->headerItem()->setTextAlignment(kEnabledColumn, Qt::AlignCenter);
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setAllColumnsShowFocus(true);
  // The view does not take ownership of a delegate, so the list is given as its parent to have it
  // deleted with the list.
  list_->setItemDelegateForColumn(kEnabledColumn, new CentredCheckDelegate(list_));
  list_->header()->setStretchLastSection(true);
  list_->setColumnWidth(kEnabledColumn, 60);
  list_->setColumnWidth(kNameColumn, 353);

  details_ = new QPlainTextEdit(this);
  details_->setObjectName("pluginDetails");
  details_->setReadOnly(true);
  details_->setMaximumHeight(110);

  auto* warning = new QLabel(
      "Warning: Enabling plugins may affect the stability of Qubrix Professional Editor. Only enable plugins from "
      "reputable sources.",
      this);
  warning->setWordWrap(true);

  about_ = new QPushButton("About...", this);
  about_->setObjectName("aboutButton");
  ok_ = new QPushButton("OK", this);
  ok_->setDefault(true);
  auto* cancel = new QPushButton("Cancel", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(about_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addWidget(details_);
  layout->addWidget(warning);
  layout->addLayout(buttons);
  resize(460, 420);

  // Any change of a row (its check box, or the selection) makes it the current plug-in.
  connect(list_, &QTreeWidget::itemChanged, this,
          [this](QTreeWidgetItem* item) { SetCurrent(list_->indexOfTopLevelItem(item)); });
  // The itemChanged connection is already live here, so filling a row makes it current and loads
  // its details.
  for (std::size_t i = 0; i < host_.Count(); ++i) {
    auto* item = new QTreeWidgetItem(list_);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setText(kNameColumn, ToQString(host_.FileName(i)));
    item->setCheckState(kEnabledColumn, host_.IsEnabled(i) ? Qt::Checked : Qt::Unchecked);
  }
  connect(list_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { SetCurrent(list_->indexOfTopLevelItem(item)); });
  // Filling has left the last row current, so this goes back to the first. With a single plug-in
  // nothing changes here, but filling has already set current_ and the details.
  if (list_->topLevelItemCount() > 0) list_->setCurrentItem(list_->topLevelItem(0), kEnabledColumn);
  about_->setEnabled(host_.Count() > 0);

  // Space toggles the current row's box, whichever cell has the focus.
  auto* toggle = new QShortcut(QKeySequence(Qt::Key_Space), list_);
  // Works only while the list itself has the keyboard focus, so Space still presses a focused
  // button.
  toggle->setContext(Qt::WidgetShortcut);
  connect(toggle, &QShortcut::activated, this, [this] {
    if (QTreeWidgetItem* item = list_->currentItem())
      item->setCheckState(kEnabledColumn,
                          item->checkState(kEnabledColumn) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  });
  connect(about_, &QPushButton::clicked, this, [this] {
    // current_ stays empty until a row has become current, as when the host has no plug-ins.
    if (current_) host_.SendAbout(static_cast<std::size_t>(*current_));
  });
  connect(ok_, &QPushButton::clicked, this, &PluginManagerDialog::Commit);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void PluginManagerDialog::SetCurrent(int row) {
  // An item that is not in the list arrives as -1 and leaves the current plug-in as it was.
  if (row < 0 || row >= static_cast<int>(host_.Count())) return;
  current_ = row;
  // setCurrentItem can call this method again through currentItemChanged. The inner call finds the
  // row already current and goes no deeper, which is what ends the recursion.
  if (list_->currentItem() != list_->topLevelItem(row)) list_->setCurrentItem(list_->topLevelItem(row));
  details_->setPlainText(ToQString(host_.Details(static_cast<std::size_t>(row))).replace("\r\n", "\n"));
}

// The states are collected in row order, so checked[i] belongs to plug-in i. The settings take the
// list that SetEnabled returns, and must have it before SaveSettings writes them.
void PluginManagerDialog::Commit() {
  std::vector<bool> checked;
  for (int row = 0; row < list_->topLevelItemCount(); ++row)
    checked.push_back(list_->topLevelItem(row)->checkState(kEnabledColumn) == Qt::Checked);
  settings_.EnabledPlugins = host_.SetEnabled(checked);
  SaveSettings(settings_, prompter_);
  accept();
}

}  // namespace ordwell::gui
