/*
 * Edits the build properties that new projects start with, using the property list over the
 * settings instead of over a project. LoadFromSettings fills the list and StoreToSettings copies
 * it back; in between, edits live only in the list and are announced through changed().
 */
#include "gui/project/OptionsPageDefaults.h"

#include <QLabel>
#include <QVBoxLayout>

#include "core/app/EditorSettings.h"
#include "core/project/ProjectProperties.h"
#include "gui/project/PropertyList.h"

namespace ordwell::gui {

OptionsPageDefaults::OptionsPageDefaults(QWidget* parent) : QWidget(parent) {
  setObjectName("OptionsPageDefaults");
  setWindowTitle("Default Values");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Enter default values for new projects", this));
  list_ = new PropertyList(PropertyList::Use::DefaultsPage, this);
  list_->setToolTip("Choose the default settings for new projects");
  layout->addWidget(list_, 1);
  // An executable name that breaks the naming rule is replaced in the list at once, so
  // StoreToSettings, which reads the list, picks up the corrected text.
  connect(list_, &PropertyList::valueEdited, this, [this](PropertyId id, const std::string& value) {
    if (id == PropertyId::Filename && ExecutableNameRule(value) != value)
      list_->SetValue(id, ExecutableNameRule(value));
    modified_ = true;
    Q_EMIT changed();
  });
}

void OptionsPageDefaults::LoadFromSettings(const EditorSettings& settings) {
  for (const PropertyInfo& info : Properties()) list_->SetValue(info.id, DefaultPropertyValue(settings, info.id));
  // Cleared after the list is filled, so a freshly loaded page counts as unmodified.
  modified_ = false;
}

// Stores all properties, edited or not, and leaves isModified() unchanged; only loading resets it.
void OptionsPageDefaults::StoreToSettings(EditorSettings& settings) const {
  for (const PropertyInfo& info : Properties()) StoreDefaultProperty(settings, info.id, list_->Value(info.id));
}

}  // namespace ordwell::gui
