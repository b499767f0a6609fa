#pragma once
// The "Text Editor" page: command help, completion, casing, scrolling, tabs, folding.
#include "gui/options/OptionsPage.h"

namespace ordwell::gui {

class OptionsPageText : public OptionsPage {
  Q_OBJECT
 public:
  explicit OptionsPageText(QWidget* parent = nullptr);

 protected:
  void LoadExtra(const EditorSettings& settings) override;
  void StoreExtra(EditorSettings& settings) override;

 private:
  QComboBox* casing_ = nullptr;
  QComboBox* mouseScroll_ = nullptr;
  QComboBox* tabWidth_ = nullptr;
};

}  // namespace ordwell::gui
