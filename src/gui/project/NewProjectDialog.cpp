/*
 * Collects the template, name and location for a new project and turns them into a
 * NewProjectChoice. OK stays disabled until all three are present; pressing it runs the folder
 * checks, and only when they pass is the choice filled in and the dialog accepted. Skip and Cancel
 * both reject the dialog, so a caller has to read the outcome in choice() and not the dialog's
 * result code. Nothing of the project itself is created here apart from what the folder
 * preparation does.
 */
#include "gui/project/NewProjectDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "core/app/EditorSettings.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/QtText.h"
#include "platform/Files.h"

namespace ordwell::gui {

// Settings and prompter are kept by reference and must outlive the dialog; the templates folder is
// the dialog's own string.
NewProjectDialog::NewProjectDialog(const EditorSettings& settings, Prompter& prompter, std::string templatesFolder,
                                   QWidget* parent)
    : QDialog(parent), settings_(settings), prompter_(prompter), templatesFolder_(std::move(templatesFolder)) {
  setWindowTitle("New Project");
  // An installed sample installation is read-only: new projects then go to the user's documents.
  QString projects = ToQString(settings_.QXPLocation + "Projects/");
  if (!platform::CanAccess(ToUtf8(projects), platform::Access::Write)) {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Falls back to the home folder when the documents folder does not exist. The slash is added
    // because Qt returns folders without one.
    projects = ToQString(WithTrailingSlash(ToUtf8(QDir(documents).exists() ? documents : QDir::homePath())));
  }
  // Browse calls this member at the time of the click, so a replacement set after construction
  // takes effect.
  chooseFolder = [this](const QString& start) {
    return QFileDialog::getExistingDirectory(this, "Please select a folder and press 'OK'.", start);
  };

  templates_ = new QListWidget(this);
  templates_->setObjectName("templates");
  templates_->setToolTip("Choose a template to base your project on");
  for (const std::string& name : ProjectTemplateNames(templatesFolder_)) templates_->addItem(ToQString(name));
  // With an empty template list there is still no current item after this, which keeps OK
  // disabled.
  templates_->setCurrentRow(0);
  name_ = new QLineEdit(this);
  name_->setToolTip("Enter the name of your project");
  location_ = new QLineEdit(projects, this);
  location_->setToolTip("Enter or choose the location of your project");
  auto* browse = new QPushButton("Browse...", this);
  browse->setObjectName("browse");
  browse->setToolTip("Click to browse for a folder to save your project");
  createDirectory_ = new QCheckBox("Create directory for this project", this);
  createDirectory_->setToolTip("Click to allow Editor to create a subdirectory with your projects name");
  createDirectory_->setChecked(true);
  stickyIncludes_ = new QCheckBox("Add all Sticky Includes", this);
  stickyIncludes_->setToolTip("Click to automatically add any Sticky Includes to this project");
  // The box starts ticked when sticky includes are configured; with none it is unticked and greyed
  // out, so the choice then carries false.
  const bool haveStickyIncludes = !settings_.StickyIncludes.empty();
  stickyIncludes_->setChecked(haveStickyIncludes);
  stickyIncludes_->setEnabled(haveStickyIncludes);
  // Qt reads a single ampersand as a shortcut marker; the doubled one shows as a plain "&".
  skip_ = new QPushButton("Skip && Create a new blank project", this);
  skip_->setToolTip("Click to skip this stage and create a new blank project");
  ok_ = new QPushButton("OK", this);
  ok_->setToolTip("Click to create a new project based on your entries");
  ok_->setDefault(true);
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setToolTip("Click to cancel this process, and return without creating a project");

  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Name:", this), 0, 0);
  fields->addWidget(name_, 0, 1, 1, 2);
  fields->addWidget(new QLabel("Location:", this), 1, 0);
  fields->addWidget(location_, 1, 1);
  fields->addWidget(browse, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(skip_);
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Templates", this));
  layout->addWidget(templates_, 1);
  layout->addLayout(fields);
  layout->addWidget(createDirectory_);
  layout->addWidget(stickyIncludes_);
  layout->addLayout(buttons);
  resize(540, 400);

  connect(templates_, &QListWidget::currentRowChanged, this, &NewProjectDialog::UpdateOk);
  connect(name_, &QLineEdit::textChanged, this, &NewProjectDialog::UpdateOk);
  connect(location_, &QLineEdit::textChanged, this, &NewProjectDialog::UpdateOk);
  connect(browse, &QPushButton::clicked, this, &NewProjectDialog::Browse);
  connect(ok_, &QPushButton::clicked, this, &NewProjectDialog::TryCreate);
  connect(skip_, &QPushButton::clicked, this, &NewProjectDialog::Skip);
  connect(cancel_, &QPushButton::clicked, this, &NewProjectDialog::Cancel);
  // The template row and location were set before the signals were connected, so the first state
  // of OK has to be worked out by hand.
  UpdateOk();
}

// TryCreate relies on this: it dereferences the current template item without a check of its own.
void NewProjectDialog::UpdateOk() {
  ok_->setEnabled(templates_->currentItem() && !name_->text().isEmpty() && !location_->text().isEmpty());
}

// Starts from the configured projects folder, not from the text in the location field. A cancelled
// browser returns an empty string and leaves that field as it was.
void NewProjectDialog::Browse() {
  const QString chosen = chooseFolder(ToQString(settings_.QXPLocation + "Projects/"));
  if (!chosen.isEmpty()) location_->setText(ToQString(WithTrailingSlash(ToUtf8(chosen))));
}

void NewProjectDialog::TryCreate() {
  // The name read here stays the choice's even when a check keeps the dialog open.
  choice_.name = ToUtf8(name_->text());
  // An empty result means the folder was not accepted. The dialog then stays open with the user's
  // entries intact, and no outcome is set.
  const auto folder =
      PrepareNewProjectFolder(choice_.name, ToUtf8(location_->text()), createDirectory_->isChecked(), prompter_);
  if (!folder) return;
  const std::string chosenTemplate = ToUtf8(templates_->currentItem()->text());
  choice_.outcome = NewProjectChoice::Outcome::Create;
  choice_.folder = *folder;
  // An empty templatePath tells NewProject to write a fresh source file. Otherwise the folder and
  // the item text are simply joined: "/t/" and "Menu.qxa" give "/t/Menu.qxa", which is why the
  // folder must end with a slash.
  choice_.templatePath = chosenTemplate == kEmptyProjectTemplate ? std::string() : templatesFolder_ + chosenTemplate;
  choice_.addStickyIncludes = stickyIncludes_->isChecked();
  accept();
}

// Leaves the other fields alone; NewProject does not use the name or folder for this outcome.
void NewProjectDialog::Skip() {
  choice_.outcome = NewProjectChoice::Outcome::Skip;
  reject();
}

void NewProjectDialog::Cancel() {
  choice_.outcome = NewProjectChoice::Outcome::Cancel;
  // Replaces any name left in the choice by an earlier OK that failed the folder check.
  choice_.name = "Cancel";
  reject();
}

}  // namespace ordwell::gui
