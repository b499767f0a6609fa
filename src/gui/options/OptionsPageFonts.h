#pragma once
// The "Fonts and Colours" page: the editor's font and the colours of the nine display items.
#include <array>

#include "gui/options/OptionsPage.h"

class QFontComboBox;

namespace ordwell::gui {

class ColourButton;

class OptionsPageFonts : public OptionsPage {
  Q_OBJECT
 public:
  explicit OptionsPageFonts(QWidget* parent = nullptr);

  static constexpr int kItems = 9;

 protected:
  void LoadExtra(const EditorSettings& settings) override;
  void StoreExtra(EditorSettings& settings) override;

 private:
  void ShowItem(int item);

  QFontComboBox* face_ = nullptr;
  QComboBox* size_ = nullptr;
  QComboBox* item_ = nullptr;
  ColourButton* itemColour_ = nullptr;
  ColourButton* background_ = nullptr;
  // Every item's colour as edited, so that switching items never loses a change.
  std::array<int, kItems> colours_{};
};

}  // namespace ordwell::gui
