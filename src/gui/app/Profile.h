#pragma once
// The per-user profile "Halcyte Editor - Jun 23 2010": recent projects and the window state.
#include <QByteArray>
#include <QSettings>
#include <memory>
#include <string>
#include <vector>

namespace ordwell::gui {

inline constexpr const char* kProfileName = "Halcyte Editor - Jun 23 2010";

class Profile {
 public:
  // folder: where the profile lives (the user's configuration folder, ending with '/').
  explicit Profile(const std::string& folder);

  std::vector<std::string> RecentFiles() const;
  void SetRecentFiles(const std::vector<std::string>& files);

  QByteArray Value(const QString& key) const;
  void SetValue(const QString& key, const QByteArray& value);
  int Integer(const QString& key, int fallback) const;
  void SetInteger(const QString& key, int value);

  QSettings& settings() { return *settings_; }

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace ordwell::gui
