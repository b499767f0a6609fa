#pragma once
// The "Help" page: the help system's landing page and tabs.
#include "gui/options/OptionsPage.h"

class QLineEdit;

namespace ordwell::gui {

class OptionsPageHelp : public OptionsPage {
  Q_OBJECT
 public:
  explicit OptionsPageHelp(QWidget* parent = nullptr);

 protected:
  void LoadExtra(const EditorSettings& settings) override;
  void StoreExtra(EditorSettings& settings) override;

 private:
  QLineEdit* landingPage_ = nullptr;
};

}  // namespace ordwell::gui
