/*
 * Edits the code view options and two further flags for checking and correcting code. The check
 * boxes are bound to their keys by the base class, and only the item order needs its own load and
 * store. The code view box governs whether the order list and the analyse option can be used.
 */
#include "gui/options/OptionsPageSemantic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace ordwell::gui {

OptionsPageSemantic::OptionsPageSemantic(QWidget* parent)
    : OptionsPage("Semantic Analysis", "OptionsPageSemantic", parent) {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox("Code View", this);
  auto* groupLayout = new QVBoxLayout(group);
  codeView_ = AddCheck("Enable Code View", &EditorSettings::AllowCodeView,
                       "Toggle whether the code view should be kept updated");
  codeView_->setObjectName("enableCodeView");
  // Adding the box to this layout moves it from the page into the group; its binding holds a
  // pointer and is not affected.
  groupLayout->addWidget(codeView_);
  auto* orderRow = new QHBoxLayout;
  orderRow->addWidget(new QLabel("List items in", group));
  order_ = new QComboBox(group);
  order_->setObjectName("codeViewOrder");
  order_->addItems({"Creation order", "Alphabetical order"});
  order_->setToolTip("Specify the order in which items appear in the code view tree");
  Watch(order_);
  orderRow->addWidget(order_, 1);
  groupLayout->addLayout(orderRow);
  analyseAll_ = AddCheck("Analyse every file when opening a project", &EditorSettings::AllowAnalyseAllFiles, {});
  analyseAll_->setObjectName("analyseAll");
  groupLayout->addWidget(analyseAll_);
  layout->addWidget(group);
  layout->addWidget(AddCheck("Prompt me when lines contain errors", &EditorSettings::AllowCheckLine,
                             "Toggle whether a message box prompts the user when a syntax error is detected"));
  layout->addWidget(AddCheck("Change cases of used variables to their defined case", &EditorSettings::AllowVariableFix,
                             "Toggle whether used variables are automatically changed to the same case as when "
                             "defined"));
  layout->addStretch(1);
}

void OptionsPageSemantic::LoadExtra(const EditorSettings& settings) {
  // Any stored value other than 0 counts as alphabetical: a 2 selects row 1 and is stored as 1.
  order_->setCurrentIndex(settings.CodeViewOrder == 0 ? 0 : 1);
}

void OptionsPageSemantic::StoreExtra(EditorSettings& settings) {
  settings.CodeViewOrder = order_->currentIndex() == 0 ? 0 : 1;
}

// Only the access changes: the greyed controls keep their values, and Store still writes them.
void OptionsPageSemantic::UpdateEnabling() {
  order_->setEnabled(codeView_->isChecked());
  analyseAll_->setEnabled(codeView_->isChecked());
}

}  // namespace ordwell::gui
