/*
 * Keeps the rows of the to-do list and the comments box in step with the project. A row shows its
 * done mark as a check box, while the project holds one string with the mark in front of the text.
 * The editing commands change list and project together and name an entry to the project by its
 * text, not by its row. While filling_ is set, change signals from the list and the box are
 * ignored, so that showing project data does not write it back.
 */
#include "gui/panes/ToDoWindow.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStyle>
#include <QToolBar>
#include <algorithm>

#include "core/app/Prompter.h"
#include "core/project/ProjectModel.h"
#include "core/text/TextLines.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "gui/build/InputDialog.h"

namespace ordwell::gui {
namespace {

constexpr const char* kPrompt = "Please enter the to do text";
constexpr const char* kCreateTip = "Creates a new to do entry";
constexpr const char* kRemoveTip = "Removes the selected to do entry";
constexpr int kTipLength = 259;

// The project's form of an entry: Entry(false, "Call") gives "0Call". The itemChanged handler
// relies on the mark being the first character.
std::string Entry(bool done, const std::string& text) { return (done ? "1" : "0") + text; }

}  // namespace

ToDoWindow::ToDoWindow(ProjectModel& project, Prompter& prompter, QWidget* parent)
    : ProjectListPane(project, prompter, "To Do and Comments", "ToDoWindow", parent) {
  setWindowIcon(LookIcon(Icon::PaneToDo));
  const auto create = [this] { Create(); };
  const auto remove = [this] { RemoveSelected(); };
  AddCommand(CommandId::ToDoCreate, "Create", kCreateTip, LookIcon(Icon::NewFile), create);
  AddCommand(CommandId::ToDoRemove, "Remove", kRemoveTip, LookIcon(Icon::Remove), remove);
  toolBar().addSeparator();
  AddCommand(CommandId::ToDoEdit, "Edit", "Edit the selected entry", LookIcon(Icon::FileProperties),
             [this] { EditSelected(); });
  toolBar().addSeparator();
  AddCommand(CommandId::ToDoMoveUp, "Move Up", "Moves the selected item up in the list",
             style()->standardIcon(QStyle::SP_ArrowUp), [this] { MoveSelected(-1); });
  AddCommand(CommandId::ToDoMoveDown, "Move Down", "Moves the selected item down in the list",
             style()->standardIcon(QStyle::SP_ArrowDown), [this] { MoveSelected(+1); });

  // The list's context menu: Create and Remove under their own ids, then the toolbar's other commands.
  contextMenu_ = new QMenu(this);
  contextMenu_->setObjectName("toDoContextMenu");
  contextMenu_->addAction(
      NewCommand(CommandId::ToDoCreateFromMenu, "Create", kCreateTip, LookIcon(Icon::NewFile), create));
  contextMenu_->addAction(
      NewCommand(CommandId::ToDoRemoveFromMenu, "Remove", kRemoveTip, LookIcon(Icon::Remove), remove));
  contextMenu_->addSeparator();
  // These are the toolbar's own actions, so enabling one there enables it here too. They must have
  // been added with AddCommand before this loop looks them up.
  for (const CommandId id : {CommandId::ToDoEdit, CommandId::ToDoMoveUp, CommandId::ToDoMoveDown})
    contextMenu_->addAction(Action(id));
  list().setContextMenuPolicy(Qt::CustomContextMenu);
  connect(&list(), &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    UpdateCommandStates();
    contextMenu_->popup(list().viewport()->mapToGlobal(at));
  });
  // Cancel gives nothing, while OK on an empty field gives an empty string. Create and
  // EditSelected treat both as no change.
  askText = [this](const QString& initial) -> std::optional<QString> {
    InputDialog dialog(kPrompt, initial, this);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.result();
  };
  comments_ = new QPlainTextEdit(this);
  comments_->setObjectName("projectComments");
  comments_->setToolTip("Enter project comments");
  comments_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Typed comments belong to the project at once, so that closing it offers to save them.
  connect(comments_, &QPlainTextEdit::textChanged, this, [this] {
    // setPlainText emits textChanged too, so without this test SetCommentsText would store the
    // shown text in the project again.
    if (filling_) return;
    const std::string text = ToUtf8(comments_->toPlainText());
    std::vector<std::string> lines;
    for (const auto line : SplitLines(text)) lines.emplace_back(line);
    project_.SetComments(std::move(lines));
  });
  SetCompanion(comments_);
  connect(&list(), &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // The signal comes for any change of a row, its text and tooltip included, not only for its
    // check box.
    if (filling_) return;
    const std::string text = ToUtf8(item->text());
    const bool done = item->checkState() == Qt::Checked;
    const int index = project_.FindToDo(text);
    // Only a mark that differs is stored: with "0Call" in the project, ticking "Call" makes done
    // true against a stored false, so SetToDoDone runs.
    if (index >= 0 && (project_.toDo()[index][0] == '1') != done) project_.SetToDoDone(text, done);
  });
  UpdateCommandStates();
}

// Leaves filling_ false on return, so a caller cannot hold its own filling_ across this call.
QListWidgetItem* ToDoWindow::InsertItem(int row, const QString& text, bool done) {
  filling_ = true;
  auto* item = new QListWidgetItem(text);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(done ? Qt::Checked : Qt::Unchecked);
  item->setToolTip(text.left(kTipLength));
  list().insertItem(row, item);
  list().scrollToItem(item);
  filling_ = false;
  return item;
}

// Touches the list only, because the project already holds an entry that its reader adds. Create
// has to call AddToDo itself.
void ToDoWindow::AddItem(const std::string& text, bool done) { InsertItem(list().count(), ToQString(text), done); }

void ToDoWindow::SetCommentsText(const std::string& text) {
  filling_ = true;
  comments_->setPlainText(ToQString(text));
  filling_ = false;
}

void ToDoWindow::Create() {
  const std::optional<QString> text = askText({});
  if (!text || text->isEmpty()) return;
  AddItem(ToUtf8(*text), false);
  project_.AddToDo(Entry(false, ToUtf8(*text)));
  UpdateCommandStates();
}

// The rows come in ascending order. RemoveSelected and MoveSelected depend on it, as does
// UpdateCommandStates when it takes first and last as the ends of the selection.
QList<int> ToDoWindow::SelectedRows() const {
  QList<int> rows;
  for (int row = 0; row < list().count(); ++row)
    if (list().item(row)->isSelected()) rows.append(row);
  return rows;
}

void ToDoWindow::RemoveSelected() {
  const QList<int> rows = SelectedRows();
  // From the bottom up, since taking a row shifts those below it. With rows 1 and 3 selected,
  // taking 1 first would turn 3 into 2.
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    // takeItem hands the item over to this code, which deletes it once its text has named the
    // entry to remove.
    QListWidgetItem* item = list().takeItem(*it);
    project_.RemoveToDo(ToUtf8(item->text()));
    delete item;
  }
  UpdateCommandStates();
}

void ToDoWindow::EditSelected() {
  for (const int row : SelectedRows()) {
    QListWidgetItem* item = list().item(row);
    const QString old = item->text();
    const std::optional<QString> text = askText(old);
    // Cancelling one prompt skips only that row; the next selected row is still asked about.
    if (!text || text->isEmpty() || *text == old) continue;
    // setText emits itemChanged while the project still knows the entry by its old text, so the
    // handler must not look up the new one yet.
    filling_ = true;
    item->setText(*text);
    item->setToolTip(text->left(kTipLength));
    filling_ = false;
    project_.RenameToDo(ToUtf8(old), ToUtf8(*text));
  }
  UpdateCommandStates();
}

void ToDoWindow::MoveSelected(int step) {
  QList<int> rows = SelectedRows();
  // Either the whole selection moves or nothing does: with rows 0 and 2 selected, a step up would
  // put row 0 at -1, so row 2 stays as well.
  if (rows.isEmpty() || rows.first() + step < 0 || rows.last() + step >= list().count()) return;
  // Downwards the lowest goes first, so that a selected block moves as one.
  if (step > 0) std::reverse(rows.begin(), rows.end());
  list().clearSelection();
  // For rows 1 and 2 going down, the order is 2 to 3, then 1 to 2. Starting with 1 would swap the
  // two, and the second turn would pick up the same item again at row 2.
  for (const int row : rows) {
    QListWidgetItem* item = list().takeItem(row);
    const QString text = item->text();
    const bool done = item->checkState() == Qt::Checked;
    delete item;
    if (step < 0)
      project_.MoveToDoUp(ToUtf8(text));
    else
      project_.MoveToDoDown(ToUtf8(text));
    // The row number counts after the removal: taking B from A, B, C leaves A, C, and inserting at
    // 1 + 1 gives A, C, B.
    InsertItem(row + step, text, done)->setSelected(true);
  }
  list().setFocus();
  UpdateCommandStates();
}

void ToDoWindow::Clear() {
  ProjectListPane::Clear();
  // Goes through the guarded setter, so emptying the box does not replace the project's comments
  // with nothing.
  SetCommentsText({});
}

void ToDoWindow::UpdateCommandStates() {
  const QList<int> rows = SelectedRows();
  const bool selected = !rows.isEmpty();
  Action(CommandId::ToDoRemove)->setEnabled(selected);
  Action(CommandId::ToDoRemoveFromMenu)->setEnabled(selected);
  Action(CommandId::ToDoEdit)->setEnabled(selected);
  // The selected test comes first because first() and last() need a non-empty list. The limits
  // match those of MoveSelected: of four rows with 1 and 3 selected, up is allowed and down is
  // not.
  Action(CommandId::ToDoMoveUp)->setEnabled(selected && rows.first() > 0);
  Action(CommandId::ToDoMoveDown)->setEnabled(selected && rows.last() < list().count() - 1);
}

}  // namespace ordwell::gui
