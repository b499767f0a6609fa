/*
 * Edits the compiler location, the compile options and the application look. Most check boxes are
 * bound to their keys through AddCheck, while the compiler path and the acceleration box pass
 * through LoadExtra and StoreExtra. The look and hue are not part of EditorSettings here: the
 * owner passes them in with SetLook and reads them back with chosenLook and hue. UpdateEnabling
 * ties the hue button to the chosen look and the acceleration box to the processor count.
 */
#include "gui/options/OptionsPageEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/build/CompilerContract.h"
#include "gui/app/Looks.h"
#include "gui/app/QtText.h"
#include "gui/options/ColourButton.h"

namespace ordwell::gui {
namespace {

// The look list in the order the page offers it.
const char* const kLookOrder[] = {
    "Office 2000",
    "Office XP",
    "Office 2003",
    "Visual Studio 2005",
    "Windows XP",
    "Office 2007 (Aqua)",
    "Office 2007 (Luna)",
    "Office 2007 (Obsidian)",
    "Office 2007 (Silver)",
    "Office 2007 (Custom)",
    "Visual Studio 2008",
    "Carbon",
    "Scenic",
    "Office 2010",
    "Visual Studio 2010",
};
// Has to match its entry in kLookOrder exactly, because UpdateEnabling compares it with the text
// of the list.
constexpr const char* kCustomLook = "Office 2007 (Custom)";

}  // namespace

// No installation gives an empty field rather than a bare program name, which matches the label's
// "blank" case.
QString CompilerPathOf(const std::string& installation) {
  return installation.empty() ? QString() : ToQString(installation + kCompilerProgram);
}

// Drops the file name and then one folder: "C:/Tools/bin/x.exe" gives "C:/Tools/bin", then
// "C:/Tools", and is returned as "C:/Tools/". Text made only of spaces counts as empty.
std::string InstallationOfCompiler(const QString& compilerPath) {
  const QString text = compilerPath.trimmed();
  if (text.isEmpty()) return {};
  const QString compilerFolder = QFileInfo(text).path();
  QString installation = QDir::cleanPath(QFileInfo(compilerFolder).path());
  // CompilerPathOf appends the program directly, so the slash must be there; a root folder already
  // ends in one.
  if (!installation.endsWith('/')) installation += '/';
  return ToUtf8(installation);
}

OptionsPageEnvironment::OptionsPageEnvironment(int processors, QWidget* parent)
    : OptionsPage("Environment", "OptionsPageEnvironment", parent), processors_(processors) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Compiler filename (Set to blank to use registry entry)", this));
  auto* compilerRow = new QHBoxLayout;
  compiler_ = new QLineEdit(this);
  compiler_->setObjectName("compilerFilename");
  compiler_->setToolTip("Choose the location of the Qubrix Professional compiler");
  Watch(compiler_);
  auto* browse = new QPushButton("Browse...", this);
  browse->setObjectName("browseCompiler");
  browse->setToolTip("Click to locate the Qubrix Professional compiler");
  connect(browse, &QPushButton::clicked, this, [this] {
    // Opens in the folder of the compiler now entered. Accepting a file sets the text, which marks
    // the page modified just as typing does.
    QFileDialog dialog(this, "Browse", QFileInfo(compiler_->text()).path(), "Qubrix Professional Compiler (*.exe)");
    dialog.setDefaultSuffix("exe");
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
      compiler_->setText(dialog.selectedFiles().first());
  });
  compilerRow->addWidget(compiler_, 1);
  compilerRow->addWidget(browse);
  layout->addLayout(compilerRow);

  AddCheck("Read and display the compiler status during compilation", &EditorSettings::AllowReadCompilerStatus,
           "Report the progress of the compilation process");
  // Bound by hand: it shows checked only where it can take effect.
  accelerate_ = NewCheck("Accelerate the compiler processes during compilation", "Accelerate the compiler process");
  accelerate_->setObjectName("accelerate");
  AddCheck("Show the output panel when compiling (if hidden)", &EditorSettings::ShowOutputWindow,
           "Choose whether the output bar is opened on compile");
  AddCheck("Clear output panel before every compile", &EditorSettings::ClearOutputOnCompile,
           "Toggle whether the output panel should be cleared on each compile");
  AddCheck("Provide comprehensive error reporting", &EditorSettings::AllowComprehensiveReporting,
           "Choose whether the full compiler output is shown after a compile");
  AddCheck("Save modified documents on compile", &EditorSettings::SaveModifiedOnCompile,
           "Choose whether the Editor should save all documents when compiling");
  AddCheck("Open all include files when opening a project", &EditorSettings::OpenAllIncludes,
           "Choose whether all include files in a project are also opened when a project is loaded");
  // The per-tab taskbar thumbnails exist on one desktop only; the stored value is kept as it is.
  taskbar_ = AddCheck("Integrate with Windows 7 Taskbar *", &EditorSettings::AllowWindows7TaskbarInteraction,
                      "Toggle whether all tabs are shown in the Windows 7 taskbar");
  taskbar_->setObjectName("windows7Taskbar");
  taskbar_->setEnabled(false);
  // Picks up every check box made so far, in order of creation, so adding an option above needs no
  // layout code. The taskbar box is left out because it goes below the appearance group. A check
  // box created after this loop has to be placed by hand.
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    if (box != taskbar_) layout->addWidget(box);
  }

  auto* appearance = new QGroupBox("Application Appearance", this);
  auto* grid = new QGridLayout(appearance);
  look_ = new QComboBox(appearance);
  look_->setObjectName("look");
  look_->setToolTip("Choose the appearance to use");
  // The captions must equal the names that Looks() returns, since SetLook and chosenLook translate
  // between identifier and list entry by name.
  for (const char* name : kLookOrder) look_->addItem(name);
  Watch(look_);
  hue_ = new ColourButton("Other...", appearance);
  hue_->setObjectName("styleHue");
  hue_->setToolTip("Choose the style hue to use with the selected skin");
  Watch(hue_);
  grid->addWidget(look_, 0, 0, 1, 2);
  grid->addWidget(new QLabel("Style hue:", appearance), 1, 0);
  grid->addWidget(hue_, 1, 1, Qt::AlignLeft);
  layout->addWidget(appearance);
  layout->addWidget(taskbar_);
  layout->addStretch(1);
}

void OptionsPageEnvironment::SetLook(int look, int hue) {
  // Starts from no selection, so an unknown identifier, or a look the list does not offer, leaves
  // the list blank and chosenLook returns 0.
  look_->setCurrentIndex(-1);
  for (const Look& known : Looks()) {
    if (known.id == look) look_->setCurrentIndex(look_->findText(known.name));
  }
  hue_->SetColour(hue);
  // Called directly so that the hue button is right even when setting the look changed nothing and
  // so sent no signal.
  UpdateEnabling();
}

int OptionsPageEnvironment::chosenLook() const {
  for (const Look& known : Looks()) {
    if (known.name == look_->currentText()) return known.id;
  }
  return 0;
}

int OptionsPageEnvironment::hue() const { return hue_->colour(); }

void OptionsPageEnvironment::LoadExtra(const EditorSettings& settings) {
  compiler_->setText(CompilerPathOf(settings.QXPLocation));
  // Needs both the stored flag and a second processor: with one processor the box is shown
  // unchecked even if the flag is set.
  accelerate_->setChecked(settings.AllowCompilerAccelerator && processors_ > 1);
}

void OptionsPageEnvironment::StoreExtra(EditorSettings& settings) {
  // Only the installation folder is kept. The next load rebuilds the field from that folder and
  // kCompilerProgram, not from the file name that was typed.
  settings.QXPLocation = InstallationOfCompiler(compiler_->text());
  settings.AllowCompilerAccelerator = accelerate_->isChecked();
}

void OptionsPageEnvironment::UpdateEnabling() {
  accelerate_->setEnabled(processors_ > 1);
  // Disabling the button does not clear it; hue() still returns its colour under the other looks.
  hue_->setEnabled(look_->currentText() == kCustomLook);
}

}  // namespace ordwell::gui
