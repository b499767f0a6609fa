/*
 * Edits the help landing page as plain text, carried by LoadExtra and StoreExtra, and one check
 * box that the base class loads and stores.
 */
#include "gui/options/OptionsPageHelp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "gui/app/QtText.h"

namespace ordwell::gui {

OptionsPageHelp::OptionsPageHelp(QWidget* parent) : OptionsPage("Help", "OptionsPageHelp", parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("Default help landing page", this));
  landingPage_ = new QLineEdit(this);
  landingPage_->setObjectName("helpLandingPage");
  landingPage_->setToolTip("Choose the default html file used by the help system");
  // Typing marks the page modified; the text set by LoadExtra does not, as the base class is still
  // loading then.
  Watch(landingPage_);
  layout->addWidget(landingPage_);
  layout->addWidget(AddCheck("Open a new tab for each help document", &EditorSettings::OpenHelpInNewTab,
                             "Toggle whether each help file is loaded in a new tab"));
  layout->addStretch(1);
}

void OptionsPageHelp::LoadExtra(const EditorSettings& settings) {
  landingPage_->setText(ToQString(settings.MainHelpURL));
}

// The text is stored as typed, without trimming or checking that the file exists.
void OptionsPageHelp::StoreExtra(EditorSettings& settings) { settings.MainHelpURL = ToUtf8(landingPage_->text()); }

}  // namespace ordwell::gui
