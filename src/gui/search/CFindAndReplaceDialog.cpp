/*
 * Gathers the search text and options from the boxes and runs them on whichever source view is
 * active at the time of the click. The view is asked for through activeView_ each time and not
 * stored, since it can change or vanish while the dialog stays open. Each activation of the window
 * brings the buttons and the "Selection" entry in line with that view. The texts used go into the
 * histories, which are held by reference and must outlive the dialog.
 */
#include "gui/search/CFindAndReplaceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/editor/SearchHistory.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"

namespace ordwell::gui {
namespace {

// These labels double as keys: FollowActiveView and Run recognise the range to search by the
// entry's text.
constexpr const char* kCurrentDocument = "Current Document";
constexpr const char* kSelection = "Selection";

QComboBox* HistoryBox(const SearchHistory& history, const QString& tip, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setEditable(true);
  // Without this, Enter would add the typed text to the list by itself; that is left to Remember,
  // which asks the history first.
  box->setInsertPolicy(QComboBox::NoInsert);
  box->setToolTip(tip);
  for (const std::string& entry : history.entries()) box->addItem(FromCp1252(entry));
  // The first item added becomes current and would fill the edit field; -1 leaves it empty.
  box->setCurrentIndex(-1);
  box->setMinimumContentsLength(24);
  return box;
}

void Remember(SearchHistory& history, QComboBox* box, const std::string& text) {
  // The box grows only when Add returns true, so a text the history turns down does not show up in
  // the list either.
  if (history.Add(text)) box->addItem(FromCp1252(text));
}

QCheckBox* Option(const QString& text, const QString& tip, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setToolTip(tip);
  return box;
}

}  // namespace

// The dialog deletes itself once closed or finished, so it must be created with new, and its
// pointer must not be used after that.
CFindAndReplaceDialog::CFindAndReplaceDialog(SearchHistories& histories, std::function<View*()> activeView,
                                             QWidget* parent)
    : QDialog(parent), histories_(histories), activeView_(std::move(activeView)) {
  setWindowTitle("Find and Replace");
  setObjectName("FindAndReplaceDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  // Escape and the buttons of the platform only hide a dialog: they destroy this one.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);

  find_ = HistoryBox(histories_.find, "The string to find", this);
  replace_ = HistoryBox(histories_.replace, "The new string to replace the found string", this);
  lookIn_ = new QComboBox(this);
  lookIn_->setToolTip("The locations to search");
  lookIn_->addItem(kCurrentDocument);

  auto* fields = new QGridLayout;
  const auto field = [&](int row, const QString& text, QWidget* box) {
    auto* label = new QLabel(text, this);
    label->setBuddy(box);
    fields->addWidget(label, row, 0);
    fields->addWidget(box, row, 1);
  };
  field(0, "Fi&nd what:", find_);
  field(1, "Re&place with:", replace_);
  field(2, "&Look in:", lookIn_);

  auto* options = new QGroupBox("Find &options", this);
  matchCase_ = Option("Match &case", "Only match instances that have the same casing style", options);
  wholeWord_ = Option("Match &whole word", "Ensure that the found string is an individual word", options);
  searchUp_ = Option("Search &up", "Search the text upwards from the current location rather than downwards", options);
  QCheckBox* wildcards = Option("Use wildcards", "Allow the use of the * character during searches", options);
  wildcards->setEnabled(false);
  auto* optionList = new QVBoxLayout(options);
  for (QCheckBox* box : {matchCase_, wholeWord_, searchUp_, wildcards}) optionList->addWidget(box);

  findNext_ = new QPushButton("&Find Next", this);
  findNext_->setToolTip("Click to locate the next match");
  findNext_->setDefault(true);
  replaceOne_ = new QPushButton("&Replace", this);
  replaceOne_->setToolTip("Click to replace the current match with the new string");
  replaceAll_ = new QPushButton("Replace &All", this);
  replaceAll_->setToolTip("Click to replace all occurences of the search string with the new string");
  connect(findNext_, &QPushButton::clicked, this, [this] { Run(SearchAction::FindNext); });
  connect(replaceOne_, &QPushButton::clicked, this, [this] { Run(SearchAction::Replace); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { Run(SearchAction::ReplaceAll); });
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {findNext_, replaceOne_, replaceAll_}) buttons->addWidget(button);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(fields);
  layout->addWidget(options);
  layout->addLayout(buttons);

  connect(find_, &QComboBox::editTextChanged, this, [this](const QString& text) { EnableButtons(!text.isEmpty()); });
  connect(find_, &QComboBox::activated, this, [this] { EnableButtons(true); });
  // The search box starts out empty, so nothing can be run until a text is typed or picked.
  EnableButtons(false);
  find_->setFocus();
}

QPushButton* CFindAndReplaceDialog::button(SearchAction action) const {
  switch (action) {
    case SearchAction::FindNext: return findNext_;
    case SearchAction::Replace: return replaceOne_;
    case SearchAction::ReplaceAll: return replaceAll_;
  }
  return nullptr;
}

void CFindAndReplaceDialog::EnableButtons(bool enabled) {
  for (QPushButton* button : {findNext_, replaceOne_, replaceAll_}) button->setEnabled(enabled);
}

bool CFindAndReplaceDialog::event(QEvent* event) {
  // The window becomes active when the user comes back from the editor, which is when the view or
  // its selection may have changed.
  if (event->type() == QEvent::WindowActivate) FollowActiveView();
  return QDialog::event(event);
}

void CFindAndReplaceDialog::FollowActiveView() {
  View* view = activeView_();
  if (!view) {
    EnableButtons(false);
    return;
  }
  EnableButtons(!find_->currentText().isEmpty());
  const int selection = lookIn_->findText(kSelection);
  if (view->control()->HasSelection()) {
    // "Selection" is chosen only when it is newly added. If the user sets the box back to the
    // whole document, later activations leave that choice alone for as long as a selection exists.
    if (selection < 0) {
      lookIn_->addItem(kSelection);
      lookIn_->setCurrentText(kSelection);
    }
  } else if (selection >= 0) {
    // Removing the entry can move the current index, so the whole document is chosen outright.
    lookIn_->removeItem(selection);
    lookIn_->setCurrentText(kCurrentDocument);
  }
}

void CFindAndReplaceDialog::Run(SearchAction action) {
  SearchRequest request;
  request.text = ToCp1252(find_->currentText());
  request.down = !searchUp_->isChecked();
  request.matchCase = matchCase_->isChecked();
  request.wholeWord = wholeWord_->isChecked();
  request.inSelection = lookIn_->currentText() == kSelection;
  const std::string replaceText = ToCp1252(replace_->currentText());
  // Done before the view is asked for, so the texts are offered to the histories even if no view
  // is active or nothing is found.
  Remember(histories_.find, find_, request.text);
  // Find Next makes no use of the replacement, so whatever stands in that box is not recorded.
  if (action != SearchAction::FindNext) Remember(histories_.replace, replace_, replaceText);
  if (View* view = activeView_()) view->RunSearch(action, request, replaceText);
}

}  // namespace ordwell::gui
