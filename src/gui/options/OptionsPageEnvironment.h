#pragma once
// The "Environment" page: the compiler's place, compile behaviour and the application look.
#include "gui/options/OptionsPage.h"

class QComboBox;
class QLineEdit;

namespace ordwell::gui {

class ColourButton;

// The compiler file of an installation folder (ending in '/'), and back: the installation is the
// folder above the compiler's folder; an empty text means no installation.
QString CompilerPathOf(const std::string& installation);
std::string InstallationOfCompiler(const QString& compilerPath);

class OptionsPageEnvironment : public OptionsPage {
  Q_OBJECT
 public:
  // processors: how many the machine has; acceleration needs more than one.
  explicit OptionsPageEnvironment(int processors, QWidget* parent = nullptr);

  // The look shown on opening (a look identifier) and the style hue (-1 for none).
  void SetLook(int look, int hue);
  // The chosen look's identifier, 0 when the list shows no known look.
  int chosenLook() const;
  int hue() const;

 protected:
  void LoadExtra(const EditorSettings& settings) override;
  void StoreExtra(EditorSettings& settings) override;
  void UpdateEnabling() override;

 private:
  int processors_;
  QLineEdit* compiler_ = nullptr;
  QCheckBox* accelerate_ = nullptr;
  QCheckBox* taskbar_ = nullptr;
  QComboBox* look_ = nullptr;
  ColourButton* hue_ = nullptr;
};

}  // namespace ordwell::gui
