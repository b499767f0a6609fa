/*
 * Shows build output in a filterable grid and lets the user copy, save, clear or follow its rows.
 * The list holds the rows of every kind, while the grid holds only those whose kind is switched
 * on. A new row goes into the list first and is then appended to the grid if its kind is visible;
 * switching a kind or clearing changes the list and redraws the grid from it. The toolbar captions
 * and the Save button are refreshed after the grid has changed, because Save depends on its row
 * count.
 */
#include "gui/build/COutputBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/app/CommandId.h"
#include "core/build/BuildResult.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell::gui {
namespace {

// The order must match toggleIds in the constructor, as one index k picks the kind, its command
// and its button.
constexpr OutputKind kKinds[3] = {OutputKind::Error, OutputKind::Warning, OutputKind::Message};
constexpr int kDescriptionColumn = 2;

QIcon KindIcon(OutputKind kind) {
  return LookIcon(kind == OutputKind::Error     ? Icon::Error
                  : kind == OutputKind::Warning ? Icon::Warning
                                                : Icon::Message);
}

// The parent owns the action: toolbar actions live as long as the pane, context menu actions as
// long as their menu.
QAction* NewAction(QObject* parent, CommandId id, const QString& text) {
  auto* action = new QAction(text, parent);
  action->setData(static_cast<int>(id));
  SetCommandIcon(action, id);
  return action;
}

}  // namespace

// The setting is held by reference, so a later change counts for the next row without telling the
// pane.
COutputBar::COutputBar(const bool& showOutputWindow, QWidget* parent)
    : QDockWidget("Output", parent), showOutputWindow_(showOutputWindow) {
  setObjectName("OutputBar");
  setWindowIcon(LookIcon(Icon::PaneOutput));
  auto* body = new QWidget(this);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* toolbar = new QToolBar(body);
  toolbar->setObjectName("OutputToolBar");
  toolbar->setIconSize(QSize(16, 15));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  const CommandId toggleIds[3] = {CommandId::OutputShowErrors, CommandId::OutputShowWarnings,
                                  CommandId::OutputShowMessages};
  for (int k = 0; k < 3; ++k) {
    toggles_[k] = NewAction(this, toggleIds[k], QString());
    toggles_[k]->setCheckable(true);
    // Checked before the signal is connected: the handler calls Rebuild, which needs grid_, and
    // that is created only after this loop.
    toggles_[k]->setChecked(true);
    connect(toggles_[k], &QAction::toggled, this, [this, k](bool on) {
      list_.SetVisible(kKinds[k], on);
      Rebuild();
    });
    toolbar->addAction(toggles_[k]);
    toolbar->addSeparator();
  }
  copy_ = NewAction(this, CommandId::OutputCopy, "Copy");
  save_ = NewAction(this, CommandId::OutputSave, "Save");
  QAction* clear = NewAction(this, CommandId::OutputClearAll, "Clear");
  connect(copy_, &QAction::triggered, this, &COutputBar::Copy);
  connect(save_, &QAction::triggered, this, &COutputBar::WriteToFile);
  connect(clear, &QAction::triggered, this, &COutputBar::Clear);
  toolbar->addActions({copy_, save_, clear});
  layout->addWidget(toolbar);

  grid_ = new QTableWidget(0, 4, body);
  grid_->setObjectName("OutputGrid");
  grid_->setHorizontalHeaderLabels({"", "", "Description", "Line"});
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setSortingEnabled(false);
  // The description takes the width; icon, position and line stay as narrow as their contents, and
  // every row one text line high.
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 4);
  grid_->setWordWrap(false);
  grid_->setShowGrid(false);
  grid_->setAlternatingRowColors(true);
  grid_->setIconSize(QSize(16, 16));
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(0, QHeaderView::Fixed);
  grid_->setColumnWidth(0, 24);
  header->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  header->setSectionResizeMode(kDescriptionColumn, QHeaderView::Stretch);
  header->setSectionResizeMode(3, QHeaderView::ResizeToContents);
  header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(grid_, &QWidget::customContextMenuRequested, this, &COutputBar::ShowContextMenu);
  // Only the Description column reacts. The build line is read from the row's text and not from
  // the Line column, which lineColumn may have filled with something else.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
    if (column != kDescriptionColumn) return;
    const auto line = OutputRowBuildLine(ToUtf8(grid_->item(row, kDescriptionColumn)->text()));
    if (line) Q_EMIT buildLineActivated(*line);
  });
  connect(grid_, &QTableWidget::itemSelectionChanged, this,
          [this] { copy_->setEnabled(!grid_->selectedItems().isEmpty()); });
  layout->addWidget(grid_);
  setWidget(body);

  chooseOutputFile = [this] {
    QFileDialog dialog(this, "Write to File", ToQString(platform::ProgramDirectory()), "Text Files (*.txt)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("txt");
    // value(0) gives an empty string for an empty selection, which WriteToFile treats like a
    // cancelled dialog.
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
  };
  // This first row also fills in the toggle captions, which were created empty. lineColumn is not
  // set yet, so its Line column comes from OutputLineColumn.
  AddOutputMessage("Welcome to Qubrix Professional Editor", OutputKind::Message);
}

// Relies on the kinds being numbered from 1 in the order of kKinds.
QAction* COutputBar::toggle(OutputKind kind) const { return toggles_[static_cast<int>(kind) - 1]; }

void COutputBar::AddOutputMessage(const std::string& text, OutputKind kind) {
  // A successful build closes the pane only if ShowForBuild opened it for a build that runs no
  // program and the setting is on. The row is still added below and is there when the pane is next
  // shown.
  if (text == kCompilationSuccessful && showOutputWindow_ && openedByBuild_) {
    hide();
    openedByBuild_ = false;
  }
  // The Line column is fixed when the row comes: the line map it may depend on is the build's.
  std::string line = lineColumn ? lineColumn(text) : OutputLineColumn(text);
  const int position = list_.Add(text, kind, line);
  // Appending the new row draws the same grid as a rebuild, without redrawing every row.
  if (list_.IsVisible(kind)) AppendRow({position, kind, text, std::move(line)});
  UpdateCaptions();
}

void COutputBar::Clear() {
  list_.Clear();
  Rebuild();
}

// A pane that is already open returns early and leaves openedByBuild_ as it was, so opening it by
// hand does not make the next success close it. When the program runs, the flag stays false and
// the pane remains open.
void COutputBar::ShowForBuild(bool programRuns) {
  if (!isHidden()) return;
  show();
  openedByBuild_ = !programRuns;
}

// Dropping the rows also drops the selection, so Copy is disabled until a row is selected again.
void COutputBar::Rebuild() {
  grid_->setRowCount(0);
  for (const OutputRow& row : list_.VisibleRows()) AppendRow(row);
  UpdateCaptions();
  copy_->setEnabled(false);
}

void COutputBar::AppendRow(const OutputRow& row) {
  const int n = grid_->rowCount();
  grid_->insertRow(n);
  auto* icon = new QTableWidgetItem(KindIcon(row.kind), QString());
  grid_->setItem(n, 0, icon);
  grid_->setItem(n, 1, new QTableWidgetItem(QString::number(row.position)));
  grid_->setItem(n, kDescriptionColumn, new QTableWidgetItem(ToQString(row.text)));
  grid_->setItem(n, 3, new QTableWidgetItem(ToQString(row.line)));
}

// Call it after the grid has its rows. With one warning in the list and warnings switched off, the
// grid has no rows and Save is disabled.
void COutputBar::UpdateCaptions() {
  for (int k = 0; k < 3; ++k) toggles_[k]->setText(ToQString(OutputToggleCaption(kKinds[k], list_.Count(kKinds[k]))));
  save_->setEnabled(grid_->rowCount() > 0);
}

void COutputBar::Copy() {
  const QList<QTableWidgetItem*> selected = grid_->selectedItems();
  if (selected.isEmpty()) return;
  // The selection holds the cells of a single row, so the first cell is enough to find it; only
  // the description is copied.
  QApplication::clipboard()->setText(grid_->item(selected.first()->row(), kDescriptionColumn)->text());
}

// Writes the visible rows only, so the filter toggles decide what ends up in the file.
void COutputBar::WriteToFile() {
  if (grid_->rowCount() == 0) return;
  const QString path = chooseOutputFile();
  // A file that cannot be written is passed over, as the pane has always done.
  if (!path.isEmpty()) platform::WriteFileAtomic(ToUtf8(path), list_.VisibleText());
}

void COutputBar::ShowContextMenu(const QPoint& position) {
  if (grid_->rowCount() == 0) return;
  QMenu menu(this);
  const auto add = [&](CommandId id, const QString& text, void (COutputBar::*handler)()) {
    QAction* action = NewAction(&menu, id, text);
    connect(action, &QAction::triggered, this, handler);
    menu.addAction(action);
  };
  if (!grid_->selectedItems().isEmpty()) add(CommandId::OutputCopy, "Copy", &COutputBar::Copy);
  add(CommandId::OutputWriteToFile, "Write to File", &COutputBar::WriteToFile);
  add(CommandId::OutputClear, "Clear", &COutputBar::Clear);
  // The position is relative to the grid's viewport, not to the pane, hence the mapping through
  // the viewport. The call blocks until the menu closes, so the local menu outlives its use.
  menu.exec(grid_->viewport()->mapToGlobal(position));
}

}  // namespace ordwell::gui
