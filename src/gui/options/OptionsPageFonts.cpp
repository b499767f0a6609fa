/*
 * Edits the editor font and a set of colours that share a single colour button. colours_ holds a
 * working copy of every item's colour: LoadExtra fills it, the button changes the entry of the
 * selected item, and StoreExtra writes the whole array back. The row in the item list, the index
 * into colours_ and the index into kDisplayItems are the same number, so their order must stay in
 * step.
 */
#include "gui/options/OptionsPageFonts.h"

#include <QComboBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "gui/app/QtText.h"
#include "gui/options/ColourButton.h"

namespace ordwell::gui {
namespace {

// Pairs a caption with the settings member that holds its colour, so loading and storing can loop
// over the table.
struct DisplayItem {
  const char* name;
  Colour EditorSettings::*key;
};
const DisplayItem kDisplayItems[OptionsPageFonts::kItems] = {
    {"Standard Text", &EditorSettings::ColourStandardText},
    {"Keyword", &EditorSettings::ColourKeyword},
    {"String", &EditorSettings::ColourString},
    {"Comment", &EditorSettings::ColourComment},
    {"Symbol", &EditorSettings::ColourSymbol},
    {"Function", &EditorSettings::ColourFunction},
    {"Type", &EditorSettings::ColourType},
    {"Variable", &EditorSettings::ColourVariable},
    {"Constant", &EditorSettings::ColourConstant},
};

}  // namespace

OptionsPageFonts::OptionsPageFonts(QWidget* parent) : OptionsPage("Fonts and Colours", "OptionsPageFonts", parent) {
  auto* layout = new QVBoxLayout(this);
  auto* font = new QGroupBox("Font", this);
  auto* fontForm = new QFormLayout(font);
  face_ = new QFontComboBox(font);
  face_->setObjectName("fontFace");
  face_->setFontFilters(QFontComboBox::AllFonts);
  face_->setToolTip("Choose the font face you would like to use");
  Watch(face_);
  fontForm->addRow("Font", face_);
  size_ = new QComboBox(font);
  size_->setObjectName("fontSize");
  FillNumbers(size_, 6, 24);
  size_->setToolTip("Choose the font size you would like to use");
  Watch(size_);
  fontForm->addRow("Size", size_);
  layout->addWidget(font);

  auto* colours = new QGroupBox("Colours", this);
  auto* colourForm = new QFormLayout(colours);
  // Not watched, because picking another item to look at is not a change to any setting.
  item_ = new QComboBox(colours);
  item_->setObjectName("displayItem");
  for (const DisplayItem& item : kDisplayItems) item_->addItem(item.name);
  item_->setToolTip("Choose the display item which you want to customise");
  colourForm->addRow("Display Item", item_);
  itemColour_ = new ColourButton("Customise...", colours);
  itemColour_->setObjectName("itemColour");
  itemColour_->setToolTip("Choose the colour you want the selected display item to be drawn in");
  Watch(itemColour_);
  colourForm->addRow("Item Colour", itemColour_);
  background_ = new ColourButton("Customise...", colours);
  background_->setObjectName("backgroundColour");
  Watch(background_);
  colourForm->addRow("Editor Background", background_);
  layout->addWidget(colours);
  layout->addStretch(1);

  connect(item_, &QComboBox::currentIndexChanged, this, &OptionsPageFonts::ShowItem);
  // A choice goes into the working copy at once. Picking pure red with "Keyword" selected, row 1,
  // puts 255 into colours_[1], and StoreExtra later writes that to ColourKeyword. The test covers
  // a list without a selection, whose index is -1.
  connect(itemColour_, &ColourButton::colourChosen, this, [this](int colour) {
    if (item_->currentIndex() >= 0) colours_[item_->currentIndex()] = colour;
  });
}

void OptionsPageFonts::ShowItem(int item) {
  // SetColour emits no colourChosen, so switching items neither writes to colours_ nor marks the
  // page modified.
  if (item >= 0) itemColour_->SetColour(colours_[item]);
}

void OptionsPageFonts::LoadExtra(const EditorSettings& settings) {
  face_->setCurrentFont(QFont(ToQString(settings.EditorFontFace)));
  // A face the machine lacks stays the stored one rather than becoming whatever the list shows first.
  if (face_->currentText() != ToQString(settings.EditorFontFace))
    face_->setEditText(ToQString(settings.EditorFontFace));
  // A size outside 6 to 24 is added to the list, so OK does not alter it.
  SelectNumber(size_, settings.EditorFontSize);
  for (int i = 0; i < kItems; ++i) colours_[i] = static_cast<int>(settings.*kDisplayItems[i].key);
  background_->SetColour(static_cast<int>(settings.ColourBackground));
  item_->setCurrentIndex(0);
  // Setting the index sends no signal when row 0 is already current, so the button is refreshed
  // explicitly with the colour just loaded.
  ShowItem(0);
}

void OptionsPageFonts::StoreExtra(EditorSettings& settings) {
  settings.EditorFontFace = ToUtf8(face_->currentText());
  // The size list is not editable, so its text is one of the numbers placed there.
  settings.EditorFontSize = NumberOf(size_->currentText());
  for (int i = 0; i < kItems; ++i) settings.*kDisplayItems[i].key = static_cast<Colour>(colours_[i]);
  settings.ColourBackground = static_cast<Colour>(background_->colour());
}

}  // namespace ordwell::gui
