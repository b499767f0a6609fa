/*
 * Works out names, texts and copy plans for the project commands; nothing here writes a file or
 * changes the project, so carrying out a plan is left to the caller.
 */
#include "core/project/ProjectLifecycle.h"

#include <ctime>

#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/text/TextLines.h"
#include "platform/Clock.h"

namespace ordwell {

std::string ProjectPathForSaveAs(const std::string& chosen) {
  if (EndsWithNoCase(chosen, ".QXPRO")) return chosen;
  const std::string name = FileNameOf(chosen);
  // Only the file name is searched, so the dot in /my.games/demo is left alone and gives
  // /my.games/demo.qxpro; /p/game.txt gives /p/game.qxpro.
  const auto dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? chosen : chosen.substr(0, chosen.size() - name.size() + dot);
  return stem + ".qxpro";
}

std::vector<ProjectCopy> PlanSaveAsCopies(const ProjectModel& project, const std::string& newFolder) {
  // Both folders have to end with '/', for this comparison and for the joining below. Letter case
  // is ignored, so /P/ counts as /p/.
  if (ToUpperAscii(newFolder) == ToUpperAscii(project.directory)) return {};
  const std::string upperNew = ToUpperAscii(newFolder);
  const auto isUntitled = [](const std::string& path) { return EqualsNoCase(FileNameOf(path), "untitled1.qxa"); };
  const auto outsideNew = [&](const std::string& path) {
    return ToUpperAscii(DirectoryOf(path)).rfind(upperNew, 0) != 0;
  };
  // Absolute paths stay where they are; what lies in the old folder, or the untitled main file,
  // moves with the project.
  bool needed = false;
  for (const ProjectFile& file : project.files())
    if (outsideNew(file.path) && (isUntitled(file.path) || !IsAbsolutePath(file.path))) needed = true;
  for (const std::string& path : project.media())
    if (outsideNew(path) && !IsAbsolutePath(path)) needed = true;
  if (!needed) return {};

  std::vector<ProjectCopy> copies;
  const auto plan = [&](const std::string& path, bool media, bool untitled) {
    // With /old/ as project folder and /new/ as target, /old/gfx/a.png becomes gfx/a.png and is
    // copied to /new/gfx/a.png. A result that is still absolute lies outside the project and is
    // left out unless untitled.
    std::string relative = RelativeToProject(path, project.directory);
    if (!IsAbsolutePath(relative))
      copies.push_back({path, newFolder + relative, media});
    else if (untitled)  // an untitled file from elsewhere lands directly in the new folder
      copies.push_back({path, newFolder + FileNameOf(path), media});
  };
  for (const ProjectFile& file : project.files()) plan(file.path, false, isUntitled(file.path));
  for (const std::string& path : project.media()) plan(path, true, false);
  return copies;
}

std::string NewSourceFileText(const std::string& projectName, const std::string& createdDate) {
  return "Rem Project: " + projectName + "\r\nRem Created: " + createdDate +
         "\r\n\r\nRem ***** Main Source File *****\r\n";
}

std::string CreatedDateText() {
  const std::tm local = platform::LocalTime(std::time(nullptr));
  char text[64];
  std::strftime(text, sizeof text, "%A, %B %d, %Y", &local);
  return text;
}

bool UpdatesLastProject(int onStartup) { return onStartup != 4; }

}  // namespace ordwell
