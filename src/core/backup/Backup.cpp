/*
 * Keeps one backup beside each file, named by swapping the extension, so main.qxa and main.txt
 * share main.BAK.
 */
#include "core/backup/Backup.h"

#include "core/app/OutsideFiles.h"
#include "core/project/ProjectPaths.h"
#include "platform/Files.h"

namespace ordwell {

std::string BackupPath(const std::string& path) {
  const std::string name = FileNameOf(path);
  // Searched in the name alone, from the end: a.b/main gives a.b/main.BAK, and x.y.qxa gives
  // x.y.BAK.
  const auto dot = name.rfind('.');
  const std::string folder = path.substr(0, path.size() - name.size());
  if (dot == std::string::npos) return path + ".BAK";
  return folder + name.substr(0, dot + 1) + "BAK";
}

void BackupOnLoad(const std::string& path) {
  const std::string backup = BackupPath(path);
  if (backup == path) return;  // a file named like its own backup is never overwritten
  if (platform::FileExists(backup) && !platform::RemoveFile(backup)) return;
  platform::CopyFile(path, backup, kSourceFileRules);
}

}  // namespace ordwell
