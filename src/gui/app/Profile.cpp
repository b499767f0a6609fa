/*
 * Keeps per-user values in one INI file through a single QSettings object, which both key groups
 * share: "Recent File List" and "Settings". The callers' keys get the "Settings/" prefix, so they
 * cannot collide with the recent files.
 */
#include "gui/app/Profile.h"

#include "gui/app/QtText.h"

namespace ordwell::gui {

Profile::Profile(const std::string& folder)
    : settings_(std::make_unique<QSettings>(ToQString(folder) + kProfileName + ".ini", QSettings::IniFormat)) {}

// Entries that are missing or empty are skipped, so gaps close up: with only File1 and File3 set,
// the result has two paths.
std::vector<std::string> Profile::RecentFiles() const {
  std::vector<std::string> files;
  for (int i = 1; i <= 6; ++i) {
    const QString value = settings_->value(QString("Recent File List/File%1").arg(i)).toString();
    if (!value.isEmpty()) files.push_back(ToUtf8(value));
  }
  return files;
}

void Profile::SetRecentFiles(const std::vector<std::string>& files) {
  // Without this, going from four files to two would leave File3 and File4 behind.
  settings_->remove("Recent File List");
  for (std::size_t i = 0; i < files.size(); ++i)
    settings_->setValue(QString("Recent File List/File%1").arg(i + 1), ToQString(files[i]));
}

QByteArray Profile::Value(const QString& key) const { return settings_->value("Settings/" + key).toByteArray(); }
void Profile::SetValue(const QString& key, const QByteArray& value) { settings_->setValue("Settings/" + key, value); }
// A missing or non-numeric value yields the fallback; a stored 0 is returned as 0.
int Profile::Integer(const QString& key, int fallback) const {
  bool ok = false;
  const int value = settings_->value("Settings/" + key).toInt(&ok);
  return ok ? value : fallback;
}
void Profile::SetInteger(const QString& key, int value) { settings_->setValue("Settings/" + key, value); }

}  // namespace ordwell::gui
