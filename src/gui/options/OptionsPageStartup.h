#pragma once
// The "Startup" page: what the editor does when it starts.
#include "gui/options/OptionsPage.h"

class QLineEdit;
class QPushButton;

namespace ordwell::gui {

class OptionsPageStartup : public OptionsPage {
  Q_OBJECT
 public:
  explicit OptionsPageStartup(QWidget* parent = nullptr);

 protected:
  void LoadExtra(const EditorSettings& settings) override;
  void StoreExtra(EditorSettings& settings) override;
  void UpdateEnabling() override;

 private:
  QComboBox* action_ = nullptr;
  QLineEdit* project_ = nullptr;
  QPushButton* browse_ = nullptr;
  QCheckBox* sticky_ = nullptr;
  bool haveStickyIncludes_ = false;
};

}  // namespace ordwell::gui
