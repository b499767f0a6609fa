/*
 * Builds the page's controls and carries the startup choice and the project path between them and
 * an EditorSettings. The row number in the action list is itself the stored OnStartup value, so
 * the row order, the two row constants and the range tests in LoadExtra and StoreExtra must change
 * together. UpdateEnabling works from the current row and from a flag set by LoadExtra, because it
 * is not given the settings.
 */
#include "gui/options/OptionsPageStartup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/app/QtText.h"

namespace ordwell::gui {
namespace {

// In the order of their OnStartup values.
const char* const kActions[] = {"Show empty environment", "Create new project", "Show open project dialog",
                                "Load last loaded project", "Load specified project"};
// Row of "Create new project", the one choice for which the sticky includes box can be enabled.
constexpr int kNewProject = 1;
constexpr int kSpecifiedProject = 4;

}  // namespace

OptionsPageStartup::OptionsPageStartup(QWidget* parent) : OptionsPage("Startup", "OptionsPageStartup", parent) {
  auto* grid = new QGridLayout(this);
  grid->addWidget(new QLabel("At startup:", this), 0, 0);
  action_ = new QComboBox(this);
  action_->setObjectName("startupAction");
  for (const char* action : kActions) action_->addItem(action);
  action_->setToolTip("Choose how the Editor behaves on startup");
  Watch(action_);
  grid->addWidget(action_, 0, 1, 1, 2);
  project_ = new QLineEdit(this);
  project_->setObjectName("startupProject");
  project_->setToolTip("Specify the project to load on startup");
  Watch(project_);
  grid->addWidget(project_, 1, 1);
  browse_ = new QPushButton("Browse...", this);
  browse_->setObjectName("browseProject");
  browse_->setToolTip("Click to locate the project to load on startup");
  connect(browse_, &QPushButton::clicked, this, [this] {
    // The dialog opens in the folder of the path now in the field: C:/work/a.qxpro gives C:/work.
    QFileDialog dialog(this, "Browse", QFileInfo(project_->text()).path(), "Qubrix Professional Project (*.qxpro)");
    dialog.setDefaultSuffix("qxpro");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      project_->setText(dialog.selectedFiles().first());
  });
  grid->addWidget(browse_, 1, 2);
  sticky_ = AddCheck("Add all Sticky Includes", &EditorSettings::AllowStartupStickyIncludes,
                     "Select to automatically add sticky includes to newly created projects");
  sticky_->setObjectName("stickyIncludes");
  grid->addWidget(sticky_, 2, 1, 1, 2);
  grid->setColumnStretch(1, 1);
  grid->setRowStretch(3, 1);
}

void OptionsPageStartup::LoadExtra(const EditorSettings& settings) {
  const int action = settings.OnStartup;
  // Rows 0 to 3 are taken as stored; 4 and anything out of range, such as -1 or 9, selects the
  // specified project row.
  action_->setCurrentIndex(action >= 0 && action <= 3 ? action : kSpecifiedProject);
  project_->setText(ToQString(settings.LastProject));
  haveStickyIncludes_ = !settings.StickyIncludes.empty();
}

void OptionsPageStartup::StoreExtra(EditorSettings& settings) {
  const int action = action_->findText(action_->currentText());
  // findText gives -1 when no row matches, and that too is stored as 4, so a number outside the
  // list is never written.
  settings.OnStartup = action >= 0 && action <= 3 ? action : kSpecifiedProject;
  settings.LastProject = ToUtf8(project_->text());
}

void OptionsPageStartup::UpdateEnabling() {
  const bool specified = action_->currentIndex() == kSpecifiedProject;
  project_->setEnabled(specified);
  browse_->setEnabled(specified);
  sticky_->setEnabled(action_->currentIndex() == kNewProject && haveStickyIncludes_);
}

}  // namespace ordwell::gui
