/*
 * Shows the open project's build properties in a list and writes the user's edits back into the
 * project model. Values reach the list through ReloadFromProject; edits come back one at a time
 * through the list's valueEdited signal. Since the list keeps its own copy of the values, code
 * that changes the model has to update the list as well, and then the enabled state of the items.
 * The project and the settings are held by reference and must outlive the pane.
 */
#include "gui/project/CWorkSpaceBar2.h"

#include <QAction>
#include <QActionGroup>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/project/ProjectModel.h"
#include "gui/app/Icons.h"
#include "gui/app/QtText.h"
#include "gui/project/PropertyList.h"

namespace ordwell::gui {

CWorkSpaceBar2::CWorkSpaceBar2(ProjectModel& project, const EditorSettings& settings, QWidget* parent)
    : QDockWidget("Properties", parent), project_(project), settings_(settings) {
  setObjectName("PropertiesPane");
  setWindowIcon(LookIcon(Icon::PaneProperties));
  auto* content = new QWidget(this);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);

  auto* toolBar = new QToolBar("Properties", content);
  toolBar->setObjectName("propertiesToolBar");
  toolBar->setIconSize(QSize(16, 16));
  // Registers each button under its command id, so that Action() can find it later. The lambda
  // captures locals by reference and is used only inside the constructor.
  const auto add = [&](CommandId id, const QString& text) {
    auto* action = toolBar->addAction(text);
    action->setData(static_cast<int>(id));
    SetCommandIcon(action, id);
    actions_[id] = action;
    return action;
  };
  // A QActionGroup is exclusive by default, so checking one of the two orders unchecks the other.
  auto* order = new QActionGroup(this);
  QAction* categorized = add(CommandId::PropertiesCategorized, "Categorized");
  QAction* alphabetical = add(CommandId::PropertiesAlphabetical, "Alphabetical");
  for (QAction* action : {categorized, alphabetical}) {
    action->setCheckable(true);
    order->addAction(action);
  }
  // setChecked does not emit triggered, the signal connected below, so this marks the button
  // without calling SetAlphabetical.
  categorized->setChecked(true);
  toolBar->addSeparator();
  QAction* defaults = add(CommandId::PropertiesDefaults, "Defaults");
  defaults->setStatusTip("Insert the default properties into this project");
  layout->addWidget(toolBar);

  list_ = new PropertyList(PropertyList::Use::ProjectPane, content);
  layout->addWidget(list_, 1);
  setWidget(content);

  connect(categorized, &QAction::triggered, this, [this] { list_->SetAlphabetical(false); });
  connect(alphabetical, &QAction::triggered, this, [this] { list_->SetAlphabetical(true); });
  connect(defaults, &QAction::triggered, this, &CWorkSpaceBar2::ApplyDefaults);
  connect(list_, &PropertyList::valueEdited, this, &CWorkSpaceBar2::OnValueEdited);
  ReloadFromProject();
}

// Returns null for an id this pane did not register; find is used because operator[] would insert
// an entry.
QAction* CWorkSpaceBar2::Action(CommandId id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

// Must be called after the model was changed from outside the list, or the pane goes on showing
// the old values.
void CWorkSpaceBar2::ReloadFromProject() {
  for (const PropertyInfo& info : Properties()) list_->SetValue(info.id, ProjectPropertyValue(project_, info.id));
  list_->SetBrowseFolder(ToQString(project_.directory));
  UpdateEnabledItems();
}

// Goes through all properties, not just an edited one, because the answer is worked out from the
// whole project.
void CWorkSpaceBar2::UpdateEnabledItems() {
  for (const PropertyInfo& info : Properties()) list_->SetItemEnabled(info.id, PropertyEnabled(project_, info.id));
}

// EditProjectProperty returns the text to display, which can differ from what was typed; the list
// is rewritten only in that case.
void CWorkSpaceBar2::OnValueEdited(PropertyId id, const std::string& value) {
  const std::string shown = EditProjectProperty(project_, id, value);
  if (shown != value) list_->SetValue(id, shown);
  UpdateEnabledItems();
}

// Bypasses OnValueEdited, so it has to mark the project as modified and update the list row
// itself.
void CWorkSpaceBar2::SetApplicationTypeToMedia() {
  project_.buildType = "media";
  project_.MarkModified();
  list_->SetValue(PropertyId::ApplicationType, "media");
  UpdateEnabledItems();
}

void CWorkSpaceBar2::ApplyDefaults() {
  ApplyDefaultsToProject(project_, settings_);
  ReloadFromProject();
}

}  // namespace ordwell::gui
