/*
 * Installs the file types, the desktop entry and the icon under the user's data folder, then
 * refreshes the desktop's databases and sets the default program. The files are written before the
 * tools run, because the tools read them. Each write depends only on its own folder, so one
 * failure does not stop the others.
 */
#include "gui/frame/DesktopIntegration.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "core/app/FileAssociation.h"
#include "gui/app/QtText.h"
#include "platform/Files.h"

namespace ordwell::gui {
namespace {

void RunIfPresent(const QString& tool, const QStringList& arguments) {
  // A missing tool is skipped. Otherwise execute waits for it to finish, so the tools run strictly
  // one after another.
  if (QStandardPaths::findExecutable(tool).isEmpty()) return;
  QProcess::execute(tool, arguments);
}

}  // namespace

std::string UserDataHome() {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  // A relative value is ignored. With XDG_DATA_HOME set to "data" and HOME to "/home/u", the
  // result is "/home/u/.local/share/".
  if (!data.isEmpty() && data.startsWith('/')) return ToUtf8(data) + "/";
  return ToUtf8(qEnvironmentVariable("HOME", "/tmp")) + "/.local/share/";
}

void AssociateProjectAndSourceFiles(const std::string& programPath, const std::string& dataHome) {
  const std::string mimeFolder = dataHome + "mime";
  const std::string applications = dataHome + "applications";
  if (platform::MakeDirectories(mimeFolder + "/packages"))
    platform::WriteFileAtomic(mimeFolder + "/packages/" + kMimePackageName, MimePackageText());
  if (platform::MakeDirectories(applications))
    platform::WriteFileAtomic(applications + "/" + kDesktopEntryName, DesktopEntryText(programPath));
  // The entry names its icon; a program that is not installed brings it along.
  const std::string icons = dataHome + "icons/hicolor/scalable/apps";
  QFile icon(":/icons/" + QString(kApplicationId) + ".svg");
  if (platform::MakeDirectories(icons) && icon.open(QIODevice::ReadOnly))
    platform::WriteFileAtomic(icons + "/" + kApplicationId + ".svg", icon.readAll().toStdString());
  RunIfPresent("update-mime-database", {ToQString(mimeFolder)});
  RunIfPresent("update-desktop-database", {ToQString(applications)});
  RunIfPresent("xdg-mime", {"default", kDesktopEntryName, kSourceMimeType, kProjectMimeType});
}

}  // namespace ordwell::gui
