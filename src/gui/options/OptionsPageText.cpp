/*
 * Builds a two-column page of editor settings and moves the values between its controls and an
 * EditorSettings. AddCheck ties each on/off box to a bool member through a member pointer, so
 * LoadExtra and StoreExtra deal only with the three combo boxes and the fixed tab replacement.
 * Both rest on the rows the constructor fills in: the casing travels as a row number, while the
 * scroll lines and the tab width travel as the number in the row's text.
 */
#include "gui/options/OptionsPageText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/editor/KeywordCase.h"

namespace ordwell::gui {
namespace {

// The row order is the stored numbering of the casing, so moving or inserting a row would change
// what saved settings mean.
const char* const kCasings[] = {"In Uppercase", "In Lowercase", "In Mixedcase"};
// LoadExtra selects this row by its text and StoreExtra recognises it the same way, so all uses
// must share the one constant.
constexpr const char* kDefaultScroll = "Default";

}  // namespace

OptionsPageText::OptionsPageText(QWidget* parent) : OptionsPage("Text Editor", "OptionsPageText", parent) {
  auto* columns = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  // Only the left column has a stretch factor, so it takes the extra width when the page grows.
  columns->addLayout(left, 1);
  columns->addLayout(right);
  left->addWidget(AddCheck("Show command name and arguments in status bar", &EditorSettings::AllowStatusBarHelp,
                           "Provide command help in the status bar"));
  left->addWidget(AddCheck("Show the intellisense list automatically", &EditorSettings::AllowAutoIntellisense,
                           "Allow the intellisense window to popup if there are suggestions available"));
  left->addWidget(AddCheck("Highlight current line", &EditorSettings::HighlightCurrentLine,
                           "Choose whether the current line should be highlighted"));
  left->addWidget(AddCheck("Return to line last edited when opening a source file", &EditorSettings::GoToRememberedLine,
                           "Choose whether the last edited line of a document should be returned to when the "
                           "document is reopened"));
  left->addWidget(AddCheck("Automatically indent line after new block", &EditorSettings::AllowAutoIndentBlock,
                           "Allow the Editor increase the code indentation on creation of new code blocks"));
  left->addWidget(AddCheck("Automatically insert closing block statement", &EditorSettings::AllowAutoCloseBlock,
                           "Allow the Editor to automatically close newly created code blocks"));
  left->addWidget(AddCheck("Allow line concatenation using the '_' symbol", &EditorSettings::AutoLineConcat,
                           "Choose whether the editor should support the line concatenation feature"));
  // Tabs are always replaced: the box shows the rule and cannot change it.
  QCheckBox* replaceTabs = NewCheck("Replace tab characters with spaces *",
                                    "Choose whether the editor should replace tab characters with (padded) spaces");
  // No settings member is tied to this box; StoreExtra writes ReplaceTabs itself.
  replaceTabs->setChecked(true);
  replaceTabs->setEnabled(false);
  left->addWidget(replaceTabs);

  auto* form = new QFormLayout;
  casing_ = new QComboBox(this);
  casing_->setObjectName("keywordCasing");
  for (const char* casing : kCasings) casing_->addItem(casing);
  casing_->setToolTip("The style of the intellisense");
  Watch(casing_);
  form->addRow("Preferred keyword casing", casing_);
  mouseScroll_ = new QComboBox(this);
  mouseScroll_->setObjectName("mouseScroll");
  // The one row that is not a number; it stands for a negative MouseScroll.
  mouseScroll_->addItem(kDefaultScroll);
  FillNumbers(mouseScroll_, 1, 12);
  mouseScroll_->setToolTip("Choose the number of lines horizontal scrolling skips");
  Watch(mouseScroll_);
  form->addRow("Lines scrolled by mouse wheel", mouseScroll_);
  tabWidth_ = new QComboBox(this);
  tabWidth_->setObjectName("tabWidth");
  FillNumbers(tabWidth_, 1, 7);
  Watch(tabWidth_);
  form->addRow("Tab width", tabWidth_);
  left->addLayout(form);
  left->addStretch(1);

  auto* folding = new QGroupBox("Folding", this);
  auto* foldingLayout = new QVBoxLayout(folding);
  // Each entry makes one check box: its label, the bool member it is tied to and its tooltip. The
  // order here is the order on screen, and a further kind of fold needs just another entry and its
  // member in EditorSettings to appear on the page.
  const struct {
    const char* label;
    bool EditorSettings::*key;
    const char* tip;
  } folds[] = {
      {"Functions", &EditorSettings::CollapseFunctions, "Choose whether functions are collapsable"},
      {"For Loops", &EditorSettings::CollapseForLoops, "Choose whether for loops are collapsable"},
      {"While Loops", &EditorSettings::CollapseWhileLoops, "Choose whether while loops are collapsable"},
      {"Repeat Loops", &EditorSettings::CollapseRepeatLoops, "Choose whether repeat loops are collapsable"},
      {"Comment Blocks", &EditorSettings::CollapseCommentBlocks, "Choose whether comment blocks are collapsable"},
      {"Type Declarations", &EditorSettings::CollapseTypeDeclarations,
       "Choose whether type declarations are collapsable"},
  };
  // The layout belongs to the group box, so adding a check box to it also makes the group box its
  // parent.
  for (const auto& fold : folds) foldingLayout->addWidget(AddCheck(fold.label, fold.key, fold.tip));
  right->addWidget(folding);

  auto* advanced = new QGroupBox("Advanced options (clear to improve rendering speed)", this);
  auto* advancedLayout = new QVBoxLayout(advanced);
  advancedLayout->addWidget(AddCheck("Redraw on caret move (required for help text)",
                                     &EditorSettings::AllowInvalidateOnCaretMove,
                                     "Redraw the code window on a caret move, this is needed for the help system "
                                     "to work correctly"));
  advancedLayout->addWidget(AddCheck("Check bracket balance", &EditorSettings::AllowBracketBalanceCheck,
                                     "Check and highlight bracket mismatch errors"));
  advancedLayout->addWidget(AddCheck("Allow tooltips", &EditorSettings::AllowToolTips,
                                     "Provide command help for the command under the cursor as a tooltip"));
  right->addWidget(advanced);
  right->addStretch(1);
}

void OptionsPageText::LoadExtra(const EditorSettings& settings) {
  // The list's rows are in the order of the stored numbers; a number outside them shows as mixed.
  casing_->setCurrentIndex(static_cast<int>(KeywordCasingOf(settings.IntellisenseCase, KeywordCasing::Mixed)));
  // Every negative value means the default: loading -5 selects the Default row, and storing the
  // page then writes -1.
  if (settings.MouseScroll < 0)
    mouseScroll_->setCurrentText(kDefaultScroll);
  else
    SelectNumber(mouseScroll_, settings.MouseScroll);
  SelectNumber(tabWidth_, settings.TabWidth);
}

void OptionsPageText::StoreExtra(EditorSettings& settings) {
  // findText gives -1 when no row has the text, and a number outside the three casings falls back
  // to Mixed.
  const int row = casing_->findText(casing_->currentText());
  settings.IntellisenseCase = static_cast<std::int32_t>(KeywordCasingOf(row, KeywordCasing::Mixed));
  // The text is compared before NumberOf is called, so the Default row is not parsed as a number.
  // Row "3" stores 3, "Default" stores -1.
  settings.MouseScroll = mouseScroll_->currentText() == kDefaultScroll ? -1 : NumberOf(mouseScroll_->currentText());
  settings.TabWidth = NumberOf(tabWidth_->currentText());
  // Written without a condition, so storing the page also turns on a ReplaceTabs that was false in
  // the settings.
  settings.ReplaceTabs = true;
}

}  // namespace ordwell::gui
