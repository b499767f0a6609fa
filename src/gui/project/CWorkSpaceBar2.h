#pragma once
// The "Properties" pane: the open project's build properties in a property list, with the
// Categorized / Alphabetical toggles and the "Defaults" command that copies the new-project
// defaults into the project.
#include <QDockWidget>
#include <map>
#include <string>

#include "core/app/CommandId.h"
#include "core/project/ProjectProperties.h"

namespace ordwell::gui {

class PropertyList;

class CWorkSpaceBar2 : public QDockWidget {
  Q_OBJECT
 public:
  CWorkSpaceBar2(ProjectModel& project, const EditorSettings& settings, QWidget* parent = nullptr);

  // Shows the project's current values (after a project was created, opened, closed or saved
  // under a new name).
  void ReloadFromProject();
  // The media pane's switch when the first media file arrives.
  void SetApplicationTypeToMedia();
  // "Defaults": the new-project defaults into the project.
  void ApplyDefaults();

  PropertyList& list() const { return *list_; }
  QAction* Action(CommandId id) const;

 private:
  void OnValueEdited(PropertyId id, const std::string& value);
  void UpdateEnabledItems();

  ProjectModel& project_;
  const EditorSettings& settings_;
  PropertyList* list_ = nullptr;
  std::map<CommandId, QAction*> actions_;
};

}  // namespace ordwell::gui
