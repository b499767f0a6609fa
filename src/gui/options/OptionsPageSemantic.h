#pragma once
// The "Semantic Analysis" page: the code view and the line checks.
#include "gui/options/OptionsPage.h"

namespace ordwell::gui {

class OptionsPageSemantic : public OptionsPage {
  Q_OBJECT
 public:
  explicit OptionsPageSemantic(QWidget* parent = nullptr);

 protected:
  void LoadExtra(const EditorSettings& settings) override;
  void StoreExtra(EditorSettings& settings) override;
  void UpdateEnabling() override;

 private:
  QCheckBox* codeView_ = nullptr;
  QCheckBox* analyseAll_ = nullptr;
  QComboBox* order_ = nullptr;
};

}  // namespace ordwell::gui
