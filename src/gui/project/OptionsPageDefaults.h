#pragma once
// The "Default Values" page: the build properties that new projects receive, in the same property
// list as the project's properties pane, bound to the settings.
#include <QWidget>

namespace ordwell {
struct EditorSettings;
}

namespace ordwell::gui {

class PropertyList;

class OptionsPageDefaults : public QWidget {
  Q_OBJECT
 public:
  explicit OptionsPageDefaults(QWidget* parent = nullptr);

  void LoadFromSettings(const EditorSettings& settings);
  // Puts every value into its settings key; writing the settings file is the options dialog's.
  void StoreToSettings(EditorSettings& settings) const;
  bool isModified() const { return modified_; }
  PropertyList& list() const { return *list_; }

 Q_SIGNALS:
  void changed();

 private:
  PropertyList* list_ = nullptr;
  bool modified_ = false;
};

}  // namespace ordwell::gui
