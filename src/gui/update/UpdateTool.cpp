/*
 * Looks for updates on one worker thread and installs the chosen ones on another, while the
 * widgets and state_ are touched on the dialog's thread alone. Showing the dialog starts the
 * check, whose finds reach Offer through Post and whose end reaches CheckEnded. Install begins a
 * pass: Run starts a worker for one row, and InstallEnded asks state_ for the next step and calls
 * Run again until a step ends the pass. Row n of the list stands for entry n of state_, so the two
 * must change together.
 */
#include "gui/update/UpdateTool.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/app/Prompter.h"
#include "core/update/UpdateMessages.h"
#include "core/update/UpdateRecord.h"
#include "core/update/UpdateSetup.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {

namespace text = update_text;

namespace {

// The Install column: its check box alone, centred in the cell, for drawing and for clicks.
class CentredCheckDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  // Draws the cell in two passes: first the item without its check box, so that background and
  // selection come out as usual, then the box alone at its centred place.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    QStyle* style = StyleOf(option);
    QStyleOptionViewItem check = cell;
    // This has to come before the check feature is cleared from cell, because the style finds a
    // place for the box only in a cell that has one.
    check.rect = CheckRect(cell);
    check.state = (check.state & ~QStyle::State_HasFocus) |
                  (cell.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    // The base class looks for the click at the style's place of the box: move the cell so that
    // this place is where the box is drawn.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QRect usual = StyleOf(option)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, option.widget);
    QStyleOptionViewItem moved = option;
    // With a cell from x 0 to 49 and a box 16 wide that the style would put at x 3, the box is
    // drawn at x 17. The cell is therefore moved 14 to the right, and the base class tests the
    // click against x 17 too.
    moved.rect.translate(CheckRect(cell).topLeft() - usual.topLeft());
    return QStyledItemDelegate::editorEvent(event, model, moved, index);
  }

 private:
  static QStyle* StyleOf(const QStyleOptionViewItem& option) {
    return option.widget ? option.widget->style() : QApplication::style();
  }
  // Moves the style's box sideways only, keeping its vertical place. The cell must have gone
  // through initStyleOption, which supplies the check feature the style looks at.
  static QRect CheckRect(const QStyleOptionViewItem& cell) {
    QRect box = StyleOf(cell)->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &cell, cell.widget);
    box.moveCenter(QPoint(cell.rect.center().x(), box.center().y()));
    return box;
  }
};

}  // namespace

UpdateTool::UpdateTool(UpdateInstallation setup, std::string recordPath, Prompter& prompter, QWidget* parent)
    : QDialog(parent), state_(std::move(recordPath)), setup_(std::move(setup)), prompter_(prompter) {
  setObjectName("UpdateTool");
  setWindowTitle("Software Update");
  setModal(true);

  status_ = new QLabel(text::kChecking, this);
  status_->setObjectName("status");
  QFont bold = status_->font();
  bold.setBold(true);
  bold.setPixelSize(22);
  status_->setFont(bold);

  list_ = new QTreeWidget(this);
  list_->setObjectName("updates");
  list_->setRootIsDecorated(false);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHeaderLabels({"Install", "Name", "Type", "Version", "Size"});
  const int widths[] = {50, 193, 60, 50, 50};
  for (int column = 0; column < 5; ++column) list_->setColumnWidth(column, widths[column]);
  list_->headerItem()->setTextAlignment(0, Qt::AlignCenter);
  list_->setItemDelegateForColumn(0, new CentredCheckDelegate(list_));
  list_->header()->setStretchLastSection(false);
  list_->setMinimumHeight(150);

  details_ = new QPlainTextEdit(this);
  details_->setObjectName("details");
  details_->setReadOnly(true);

  auto* note = new QLabel(
      "Note: Use of this software is subject to the original Software Licence Agreement(s) that accompanied the "
      "software being updated.",
      this);
  note->setWordWrap(true);

  progress_ = new QLabel(text::kDownloadedNothing, this);
  progress_->setObjectName("progress");
  progress_->hide();

  auto* buttons = new QDialogButtonBox(this);
  // The button box's accepted signal is left unconnected, so a click on Install starts a pass
  // instead of closing the dialog.
  install_ = buttons->addButton("Install", QDialogButtonBox::AcceptRole);
  install_->setObjectName("install");
  install_->setDefault(true);
  install_->setEnabled(false);
  buttons->addButton(QDialogButtonBox::Cancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(status_);
  layout->addWidget(new QLabel("Select the items you want to update, then click Install.", this));
  layout->addWidget(list_, 2);
  layout->addWidget(details_, 1);
  layout->addWidget(note);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(progress_, 1);
  bottom->addWidget(buttons);
  layout->addLayout(bottom);
  resize(470, 480);

  connect(install_, &QPushButton::clicked, this, &UpdateTool::Install);
  connect(buttons, &QDialogButtonBox::rejected, this, &UpdateTool::reject);
  connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { RowChanged(item); });
  connect(list_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
    const int row = list_->indexOfTopLevelItem(item);
    const bool on = item->checkState(0) == Qt::Checked;
    // itemChanged also fires when flags change, as in SetRowsCheckable; a mark that already agrees
    // with state_ needs no work.
    if (row < 0 || on == state_.checked(row)) return;
    if (!state_.SetChecked(row, on)) {
      // A pass is running: its rows keep their marks.
      QSignalBlocker blocker(list_);
      item->setCheckState(0, state_.checked(row) ? Qt::Checked : Qt::Unchecked);
      return;
    }
    RowChanged(item);
  });
}

UpdateTool::~UpdateTool() { StopWorkers(); }

void UpdateTool::Open(const EditorSettings& settings, const std::string& tempFolder, const std::string& dataDirectory,
                      Prompter& prompter, QWidget* parent) {
  UpdateTool dialog(UpdateInstallationFor(settings, tempFolder), dataDirectory + kUpdateRecordName, prompter, parent);
  dialog.exec();
}

// Runs work on the dialog's thread. The workers are joined before the dialog goes away, so the dialog
// outlives every call; a call that arrives once the dialog is closing finds nothing left to do.
template <class Work>
void UpdateTool::Post(Work work) {
  QMetaObject::invokeMethod(
      this,
      [this, work = std::move(work)]() mutable {
        if (!closing_) work();
      },
      Qt::QueuedConnection);
}

void UpdateTool::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A finished thread stays joinable until it is joined, so showing the dialog again does not
  // start a second check.
  if (checkWorker_.joinable() || closing_) return;
  cancel_ = false;
  // The known identifiers are copied here, on the dialog's thread, so the worker does not read
  // state_ while the dialog may be changing it.
  checkWorker_ = std::thread([this, known = state_.knownIdentifiers()] {
    const CheckOutcome outcome = CheckForUpdates(
        setup_.serverUrl, known, [this](UpdateEntry entry) { Post([this, entry] { Offer(entry); }); }, cancel_);
    if (outcome != CheckOutcome::Cancelled) Post([this, outcome] { CheckEnded(outcome); });
  });
}

void UpdateTool::Offer(UpdateEntry entry) {
  auto* item = new QTreeWidgetItem(
      {QString(), ToQString(entry.name), ToQString(entry.type), ToQString(entry.version), ToQString(entry.size)});
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  item->setCheckState(0, Qt::Unchecked);
  // The entry goes into state_ before RowChanged runs, which looks it up by the item's row. It is
  // moved from here, so the item's texts had to be taken first.
  state_.AddEntry(std::move(entry));
  {
    QSignalBlocker blocker(list_);
    list_->addTopLevelItem(item);
  }
  RowChanged(item);
}

void UpdateTool::CheckEnded(CheckOutcome outcome) {
  // A connection error is told even if some updates were offered before it; their rows stay in the
  // list.
  if (outcome == CheckOutcome::ConnectionError) {
    status_->setText(text::kConnectionError);
    prompter_.Tell(text::kCouldNotConnect, PromptIcon::Error);
  } else if (state_.rowCount() == 0) {
    status_->setText(text::kUpToDateStatus);
    prompter_.Tell(text::kUpToDate, PromptIcon::Information);
  } else {
    status_->setText(text::kAvailable);
  }
}

// A null item, as when the list has no current row, clears the details.
void UpdateTool::RowChanged(QTreeWidgetItem* item) {
  const int row = item ? list_->indexOfTopLevelItem(item) : -1;
  details_->setPlainText(row >= 0 ? ToQString(state_.entry(row).description) : QString());
  install_->setEnabled(state_.installEnabled());
}

void UpdateTool::Install() {
  install_->setEnabled(false);
  const UpdateToolState::Step step = state_.BeginInstall();
  if (step.kind == UpdateToolState::Step::None) return;
  SetRowsCheckable(false);
  progress_->setText(text::kDownloadedNothing);
  progress_->show();
  Run(step);
}

void UpdateTool::Run(const UpdateToolState::Step& step) {
  using Step = UpdateToolState::Step;
  if (installWorker_.joinable()) installWorker_.join();  // its report was its last act
  if (step.kind == Step::Install) {
    // The worker gets its own copy of the row's files. Its byte counts are added up in the posted
    // call, on the dialog's thread, so the total in state_ needs no lock.
    installWorker_ = std::thread([this, files = state_.entry(step.row).files] {
      const InstallResult result = InstallUpdate(
          setup_, files,
          [this](std::size_t count) { Post([this, count] { progress_->setText(ToQString(state_.AddBytes(count))); }); },
          cancel_);
      Post([this, result] { InstallEnded(result); });
    });
    return;
  }
  if (step.kind == Step::AllInstalled) {
    prompter_.Tell(text::kAllInstalled, PromptIcon::Information);
    // Set before the dialog closes, so that reports still queued, such as those of a check that is
    // still running, do nothing.
    closing_ = true;
    QDialog::accept();
    return;
  }
  // Taking an item moves the later ones up by one, so each index must hold for the list as the
  // earlier removals left it: rows 1 and 3 have to come as 3, 1.
  for (const int row : step.removedRows) delete list_->takeTopLevelItem(row);
  RowChanged(list_->currentItem());  // the details of an installed update are gone with its row
  ShowIdle();
  prompter_.Tell(text::kChosenInstalled, PromptIcon::Information);
}

void UpdateTool::InstallEnded(const InstallResult& result) {
  if (result.outcome == InstallOutcome::Installed) {
    Run(state_.RowInstalled());
    return;
  }
  if (installWorker_.joinable()) installWorker_.join();
  // A row that was not installed ends the whole pass, and the dialog stays open. state_ must leave
  // the pass before ShowIdle, which asks it whether Install may be enabled.
  state_.Stopped();
  ShowIdle();
  if (result.outcome == InstallOutcome::Failed) {
    prompter_.Tell(result.refused ? result.detail : text::kFailed, PromptIcon::Error);
  }
}

// While a pass runs its check marks are fixed; the check boxes stay visible.
void UpdateTool::SetRowsCheckable(bool on) {
  const Qt::ItemFlags flags =
      Qt::ItemIsEnabled | Qt::ItemIsSelectable | (on ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
  for (int row = 0; row < list_->topLevelItemCount(); ++row) list_->topLevelItem(row)->setFlags(flags);
}

void UpdateTool::ShowIdle() {
  SetRowsCheckable(true);
  progress_->hide();
  install_->setEnabled(state_.installEnabled());
}

void UpdateTool::reject() {
  if (closing_) return;
  if (state_.installing()) {
    // The worker goes on while the question is open, and any answer but Yes leaves the pass
    // running.
    if (prompter_.Ask(text::kConfirmCancel, PromptIcon::Question, PromptButtons::YesNo) != PromptAnswer::Yes) return;
    state_.RecordInstalled();
  }
  // Set before the wait, so that whatever the workers still queue until they stop is dropped by
  // Post.
  closing_ = true;
  StopWorkers();
  QDialog::reject();
}

// May run twice, from reject and then from the destructor: a joined thread is no longer joinable
// and is skipped. After an accept the destructor's call is the one that counts, since destroying a
// joinable std::thread ends the program.
void UpdateTool::StopWorkers() {
  cancel_ = true;
  if (checkWorker_.joinable()) checkWorker_.join();
  if (installWorker_.joinable()) installWorker_.join();
}

}  // namespace ordwell::gui
