#include "gui/frame/DesktopIntegration.h"

#include <QProcess>
#include <QStandardPaths>

#include "core/app/FileAssociation.h"
#include "gui/app/QtText.h"
#include "platform/Files.h"

namespace ordwell::gui {
namespace {

void RunIfPresent(const QString& tool, const QStringList& arguments) {
  if (QStandardPaths::findExecutable(tool).isEmpty()) return;
  QProcess::execute(tool, arguments);
}

}  // namespace

std::string UserDataHome() {
  const QString data = qEnvironmentVariable("XDG_DATA_HOME");
  if (!data.isEmpty() && data.startsWith('/')) return S(data) + "/";
  return S(qEnvironmentVariable("HOME", "/tmp")) + "/.local/share/";
}

void AssociateProjectAndSourceFiles(const std::string& programPath, const std::string& dataHome) {
  const std::string mimeFolder = dataHome + "mime";
  const std::string applications = dataHome + "applications";
  if (platform::MakeDirectories(mimeFolder + "/packages"))
    platform::WriteFileAtomic(mimeFolder + "/packages/" + kMimePackageName, MimePackageText());
  if (platform::MakeDirectories(applications))
    platform::WriteFileAtomic(applications + "/" + kDesktopEntryName, DesktopEntryText(programPath));
  RunIfPresent("update-mime-database", {Q(mimeFolder)});
  RunIfPresent("update-desktop-database", {Q(applications)});
  RunIfPresent("xdg-mime", {"default", kDesktopEntryName, kSourceMimeType, kProjectMimeType});
}

}  // namespace ordwell::gui
