/*
 * Carries values between check boxes and the bool members of EditorSettings through a table of
 * member pointers, and leaves other controls to the LoadExtra and StoreExtra of the derived page.
 * Edits of watched controls arrive at MarkModified, which records them, refreshes the enabling and
 * emits changed().
 */
#include "gui/options/OptionsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>

#include "gui/options/ColourButton.h"

namespace ordwell::gui {

OptionsPage::OptionsPage(const QString& caption, const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setWindowTitle(caption);
}

void OptionsPage::Load(const EditorSettings& settings) {
  // Filling the controls fires the same signals as a user's edit; this flag makes MarkModified
  // ignore them until loading is over.
  loading_ = true;
  for (const CheckBinding& check : checks_) check.box->setChecked(settings.*check.key);
  LoadExtra(settings);
  loading_ = false;
  modified_ = false;
  UpdateEnabling();
}

void OptionsPage::Store(EditorSettings& settings) {
  for (const CheckBinding& check : checks_) settings.*check.key = check.box->isChecked();
  StoreExtra(settings);
}

QCheckBox* OptionsPage::NewCheck(const QString& label, const QString& tip) {
  auto* box = new QCheckBox(label, this);
  box->setToolTip(tip);
  Watch(box);
  return box;
}

QCheckBox* OptionsPage::AddCheck(const QString& label, bool EditorSettings::*key, const QString& tip) {
  QCheckBox* box = NewCheck(label, tip);
  checks_.push_back({box, key});
  return box;
}

// Controls of other types are silently left unconnected. A ColourButton reports only the user's
// choices, not SetColour.
void OptionsPage::Watch(QWidget* control) {
  if (auto* box = qobject_cast<QCheckBox*>(control))
    connect(box, &QCheckBox::toggled, this, &OptionsPage::MarkModified);
  else if (auto* combo = qobject_cast<QComboBox*>(control))
    connect(combo, &QComboBox::currentTextChanged, this, &OptionsPage::MarkModified);
  else if (auto* edit = qobject_cast<QLineEdit*>(control))
    connect(edit, &QLineEdit::textChanged, this, &OptionsPage::MarkModified);
  else if (auto* colour = qobject_cast<ColourButton*>(control))
    connect(colour, &ColourButton::colourChosen, this, &OptionsPage::MarkModified);
}

void OptionsPage::MarkModified() {
  if (loading_) return;
  modified_ = true;
  UpdateEnabling();
  Q_EMIT changed();
}

void FillNumbers(QComboBox* combo, int first, int last) {
  for (int n = first; n <= last; ++n) combo->addItem(QString::number(n));
}

void SelectNumber(QComboBox* combo, int value) {
  const QString text = QString::number(value);
  // With a list of 6 to 24, a stored 30 is appended as a new last entry and selected.
  if (combo->findText(text) < 0) combo->addItem(text);
  combo->setCurrentIndex(combo->findText(text));
}

int NumberOf(const QString& text) {
  bool ok = false;
  // The whole text must be a number that fits an int: " 12 " gives 12, "12pt" gives 0.
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace ordwell::gui
