/*
 * Builds a two-column table of commands and keys, with a key editor in each row when editable and
 * plain text otherwise. The constructor records the keys each action starts with, and ChangedKeys
 * later compares the editors with that record. The actions themselves are only read; applying the
 * changes is left to the caller.
 */
#include "gui/frame/ShortcutsDialog.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ordwell::gui {

QString PlainCommandText(const QAction* action) {
  QString text = action->text().section('\t', 0, 0);
  // A doubled ampersand stands for a real one, so it is parked as \x01 while the mnemonic marks
  // are removed: "Save && &Exit" becomes "Save & Exit".
  text.replace("&&", "\x01").remove('&').replace("\x01", "&");
  return text;
}

ShortcutsDialog::ShortcutsDialog(const std::map<CommandId, QAction*>& actions, bool editable, QWidget* parent)
    : QDialog(parent) {
  setWindowTitle(editable ? "Customize" : "Keyboard Map");
  table_ = new QTableWidget(0, 2, this);
  table_->setHorizontalHeaderLabels({"Command", "Keys"});
  table_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table_->verticalHeader()->hide();
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (const auto& [id, action] : actions) {
    const int row = table_->rowCount();
    table_->insertRow(row);
    auto* name = new QTableWidgetItem(PlainCommandText(action));
    // The id travels with the name item, because sorting below breaks the link between row number
    // and map order.
    name->setData(Qt::UserRole, static_cast<int>(id));
    table_->setItem(row, 0, name);
    original_[id] = action->shortcut();
    if (editable) {
      auto* keys = new QKeySequenceEdit(action->shortcut(), table_);
      keys->setObjectName(QString("keys%1").arg(static_cast<int>(id)));
      table_->setCellWidget(row, 1, keys);
    } else {
      table_->setItem(row, 1, new QTableWidgetItem(action->shortcut().toString(QKeySequence::NativeText)));
    }
  }
  table_->sortItems(0);
  auto* buttons =
      new QDialogButtonBox(editable ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Close, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  if (editable) layout->addWidget(new QLabel("Click a command's keys and press the new keys.", this));
  layout->addWidget(table_);
  layout->addWidget(buttons);
  resize(520, 560);
}

// Rows without an editor are skipped, so the read-only form returns an empty map. A cleared editor
// counts as a change and yields an empty sequence.
std::map<CommandId, QKeySequence> ShortcutsDialog::ChangedKeys() const {
  std::map<CommandId, QKeySequence> changed;
  for (int row = 0; row < table_->rowCount(); ++row) {
    const auto id = static_cast<CommandId>(table_->item(row, 0)->data(Qt::UserRole).toInt());
    auto* edit = qobject_cast<QKeySequenceEdit*>(table_->cellWidget(row, 1));
    if (edit && edit->keySequence() != original_.at(id)) changed[id] = edit->keySequence();
  }
  return changed;
}

}  // namespace ordwell::gui
