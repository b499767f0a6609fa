#pragma once
// A page of the Options dialog: reads its settings keys when first shown, stores them on OK. The
// helpers bind the common controls (check boxes, number lists) to their keys.
#include <QWidget>
#include <functional>
#include <vector>

#include "core/app/EditorSettings.h"

class QCheckBox;
class QComboBox;
class QGridLayout;

namespace ordwell::gui {

class OptionsPage : public QWidget {
  Q_OBJECT
 public:
  OptionsPage(const QString& caption, const char* name, QWidget* parent = nullptr);

  void Load(const EditorSettings& settings);
  void Store(EditorSettings& settings);
  bool isModified() const { return modified_; }

 Q_SIGNALS:
  void changed();

 protected:
  virtual void LoadExtra(const EditorSettings&) {}
  virtual void StoreExtra(EditorSettings&) {}
  // Called after loading and after every change: the enabling rules of the page.
  virtual void UpdateEnabling() {}

  // A check box bound to a flag, with its label and tooltip.
  QCheckBox* AddCheck(const QString& label, bool EditorSettings::*key, const QString& tip);
  QCheckBox* NewCheck(const QString& label, const QString& tip);
  // Any later edit of the control marks the page modified and reapplies the enabling rules.
  void Watch(QWidget* control);
  void MarkModified();

 private:
  struct CheckBinding {
    QCheckBox* box;
    bool EditorSettings::*key;
  };
  std::vector<CheckBinding> checks_;
  bool modified_ = false;
  bool loading_ = false;
};

// The entries "first".."last" as numbers; Select shows value, adding it when the list lacks it so
// that OK keeps a value the list does not offer.
void FillNumbers(QComboBox* combo, int first, int last);
void SelectNumber(QComboBox* combo, int value);
// The usual decimal conversion: text that is not a number gives 0.
int NumberOf(const QString& text);

}  // namespace ordwell::gui
