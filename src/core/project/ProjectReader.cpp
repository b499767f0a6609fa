/*
 * Fills a ProjectModel from the text of a project file and shows the same items in the panes while
 * it goes. ReadProject settles the name, directory and path, closes the open documents, reads the
 * file and passes its text to ReadProjectText. That builds one ProjectKeys lookup and runs
 * properties, source files and lists over it in turn. The directory has to be set before the
 * lookup exists, because the lookup copies it and resolves stored paths against it. Views,
 * documents and plugins may each be null, and their steps are then skipped while the model is
 * still filled.
 */
#include "core/project/ProjectReader.h"

#include <algorithm>
#include <cstddef>

#include "core/app/EditorSettings.h"
#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/plugins/PluginEvents.h"
#include "core/project/DocumentHost.h"
#include "core/project/IniSection.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectServices.h"
#include "core/project/ProjectViews.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"
#include "platform/Folders.h"

namespace ordwell {
namespace {

// Looks up keys and turns stored values into usable ones. Find tells a missing key from an empty
// value, Text merges a missing key into its fallback but keeps an empty value, and NonEmpty uses
// the fallback for both.
class ProjectKeys {
 public:
  ProjectKeys(std::string_view text, const ProjectModel& project)
      : ini_(text, "Halcyte", "Halcyte"), directory_(project.directory) {
    // A project written on Windows names its own folder as the media root, so absolute paths below
    // that folder can be followed to wherever the project is now.
    const std::string root = ini_.Get("media root path");
    // Without a drive letter in the root, originalRoot_ stays empty and Rebased hands paths back
    // unchanged.
    if (root.size() >= 3 && root[1] == ':') originalRoot_ = ToNativeSeparators(root);
  }

  std::optional<std::string> Find(const std::string& key) const {
    auto value = ini_.Find(key);
    if (value) *value = Utf8FromCp1252(*value);
    return value;
  }
  std::string Text(const std::string& key, const char* fallback = "") const { return Find(key).value_or(fallback); }
  std::string NonEmpty(const std::string& key, const char* fallback) const {
    const std::string value = Text(key);
    return value.empty() ? fallback : value;
  }
  // Only the exact text "NO" clears a flag. Other non-empty values set it, and a missing or empty
  // value gives the fallback.
  bool Flag(const std::string& key, bool fallback) const {
    const std::string value = Text(key);
    return value.empty() ? fallback : value != "NO";
  }

  // A stored path as a native path: relative ones below the project folder, Windows paths below the
  // project's original folder moved here, and the case of each part matched to what is on disk.
  std::string FilePath(const std::string& value) const {
    // The order matters: separators are converted before the comparison with the original root,
    // and a path is rebased before it is made absolute, so that the case matching sees the final
    // location.
    return platform::ResolvePathCase(AbsoluteForm(Rebased(ToNativeSeparators(value)), directory_));
  }

  std::string Rebased(const std::string& native) const {
    // With the root C:/Games/Demo/ and the project now in /home/me/Demo/,
    // C:/Games/Demo/media/a.png becomes /home/me/Demo/media/a.png. The comparison ignores case;
    // other drive paths pass through as they are.
    if (!originalRoot_.empty() && native.size() >= 2 && native[1] == ':' && StartsWithNoCase(native, originalRoot_))
      return directory_ + native.substr(originalRoot_.size());
    return native;
  }

 private:
  IniSection ini_;
  std::string directory_;
  std::string originalRoot_;
};

void ReadProperties(ProjectModel& p, const ProjectKeys& keys, const std::string& tempFolder) {
  p.name = keys.NonEmpty("Project name", "My Project");
  const std::string executable = keys.NonEmpty("Executable", "Project.exe");
  // The first six characters are cut and the temporary folder put in front, so "%temp%Game.exe"
  // becomes that folder plus "Game.exe". The min keeps substr from throwing when the value is just
  // the five characters "%temp".
  if (executable.rfind("%temp", 0) == 0)
    p.executable = tempFolder + ToNativeSeparators(executable.substr(std::min<std::size_t>(6, executable.size())));
  else
    p.executable = RelativeToProject(keys.Rebased(ToNativeSeparators(executable)), p.directory);
  p.buildType = keys.NonEmpty("Build type", "exe");
  p.appTitle = keys.NonEmpty("app title", "My Project");
  p.graphicsMode = keys.NonEmpty("graphics mode", "fulldesktop");
  p.fullscreenResolution = keys.NonEmpty("fullscreen resolution", "800x600x16");
  p.windowResolution = keys.NonEmpty("window resolution", "800x600");
  p.icon = ToNativeSeparators(keys.Text("icon1"));
  p.commandLineArguments = keys.Text("CommandLineArguments");
  p.verComments = keys.Text("VerComments");
  p.company = keys.Text("VerCompany");
  p.description = keys.Text("VerFileDesc");
  p.internalVersion = keys.Text("VerInternal");
  p.copyright = keys.Text("VerCopyright");
  p.version = keys.Text("VerFileNumber");
  p.compressMedia = keys.Flag("compression", false);
  p.encryptMedia = keys.Flag("encryption", false);
  p.removeSafetyCode = keys.Flag("RemoveSafetyCode", false);
  // The one flag here that is on when its key is missing or empty.
  p.safeArrays = keys.Flag("SafeArrays", true);
  p.localTempFolder = keys.Flag("LocalTempFolder", false);
  p.externaliseDlls = keys.Flag("ExternaliseDLLS", false);
}

void ReadSourceFiles(ProjectModel& p, const ProjectKeys& keys, ProjectServices& services) {
  const std::string main = keys.FilePath(keys.NonEmpty("main", "Main.qxa"));
  const int mainLine = LeadingInt(keys.NonEmpty("LineMain", "0"));
  // A missing main file is reported and left out of the project, unlike a missing include below.
  if (platform::FileExists(main)) {
    p.AddFile({main, mainLine});
    if (services.views) services.views->AddToProjectTree(main);
    if (services.documents) services.documents->OpenSourceDocument(main);
  } else {
    services.prompter.Tell(
        "Could not find main include file, the path stored in the include file is invalid or missing. You will have "
        "to add the file manually.",
        PromptIcon::None);
  }
  for (int n = 1;; ++n) {
    const std::string number = std::to_string(n);
    // The fallback "ERROR" marks a key that does not exist and ends the list, while an empty value
    // is only skipped. With include1, an empty include2 and include4 present, reading stops at
    // include3 and include4 is not reached.
    const std::string value = keys.Text("include" + number, "ERROR");
    if (value == "ERROR") break;
    if (value.empty()) continue;
    const std::string path = keys.FilePath(value);
    const int line = LeadingInt(keys.NonEmpty("LineInclude" + number, "0"));
    if (services.views) services.views->AddToProjectTree(path);
    // A missing include stays in the project (the tree shows it as missing), so saving never drops it.
    p.AddFile({path, line});
    if (platform::FileExists(path) && services.settings.OpenAllIncludes && services.documents)
      services.documents->OpenSourceDocument(path);
  }
}

void ReadLists(ProjectModel& p, const ProjectKeys& keys, ProjectServices& services) {
  for (int n = 1;; ++n) {
    const std::string value = keys.Text("media" + std::to_string(n));
    // Here an empty value ends the list just as a missing key does, so the numbers must run
    // without gaps.
    if (value.empty()) break;
    const std::string path = keys.FilePath(value);
    if (services.views) services.views->AddMediaFile(path);
    p.AddMedia(path);
  }
  for (int n = 1;; ++n) {
    const std::string value = keys.Text("ToDo" + std::to_string(n));
    if (value.empty()) break;
    // The first character is the done flag: "1Draw map" shows as "Draw map", ticked. The model
    // keeps the whole value with its flag. The empty check above makes substr(1) and value[0]
    // valid.
    if (services.views) services.views->AddToDoItem(value.substr(1), value[0] == '1');
    p.AddToDo(value);
  }
  // Comment lines may be empty, so the list ends where a number has no key at all.
  std::vector<std::string> comments;
  for (int n = 1;; ++n) {
    auto value = keys.Find("comments" + std::to_string(n));
    if (!value) break;
    comments.push_back(*value);
  }
  // The pane gets its text before the vector is moved into the model, since its contents can't be
  // relied on afterwards.
  if (services.views) services.views->SetCommentsText(JoinCrLf(comments));
  p.SetComments(std::move(comments));
  const auto addCursor = [&](const std::string& value) {
    const std::string path = keys.FilePath(value);
    if (services.views) services.views->AddCursorFile(path);
    p.AddCursor(path);
  };
  const std::string arrow = keys.Text("cursorarrow");
  // Cursors depend on each other in order: no arrow means none are read, and no wait cursor means
  // no numbered pointers. These returns leave the whole function, so a list read after this point
  // would be skipped too.
  if (arrow.empty()) return;
  addCursor(arrow);
  const std::string wait = keys.Text("cursorwait");
  if (wait.empty()) return;
  addCursor(wait);
  // Numbering starts at 2 because the first two cursors have keys of their own.
  for (int n = 2;; ++n) {
    const std::string value = keys.Text("pointer" + std::to_string(n));
    if (value.empty()) break;
    addCursor(value);
  }
}

}  // namespace

void ReadProjectText(ProjectModel& p, std::string_view text, ProjectServices& services) {
  const ProjectKeys keys(text, p);
  ReadProperties(p, keys, services.tempFolder);
  ReadSourceFiles(p, keys, services);
  ReadLists(p, keys, services);
}

bool ReadProject(ProjectModel& p, const std::string& path, ProjectServices& services) {
  // A bare file name is taken to lie in the current directory. The name set here lasts only until
  // ReadProperties replaces it with the stored one, so it remains when the file can't be read.
  if (path.find('/') == std::string::npos) {
    p.name = path;
    p.directory = platform::CurrentDirectory();
  } else {
    p.name = FileNameOf(path);
    p.directory = DirectoryOf(path);
  }
  p.filePath = path;
  if (services.documents) services.documents->CloseAllSourceDocuments();
  // Sent before the file is read, so plugins get it even when reading fails; ProjectRead follows
  // only on success.
  if (services.plugins) services.plugins->NotifyPlugins(PluginEvent::ProjectReading);

  std::string text;
  if (const platform::ReadResult read = platform::ReadFile(path, text, kProjectFileRules); !read) {
    services.prompter.Tell(WithReadFailure("The project file does not exist, cannot continue loading", read),
                           PromptIcon::Error);
    return false;
  }
  ReadProjectText(p, text, services);

  if (services.views) {
    services.views->RefreshProperties();
    services.views->ExpandProjectRoot();
  }
  // Runs after the model holds all the source files, and needs both settings as well as a callback
  // that is set.
  if (services.settings.AllowCodeView && services.settings.AllowAnalyseAllFiles && services.analyseAllFiles)
    services.analyseAllFiles();
  if (services.plugins) services.plugins->NotifyPlugins(PluginEvent::ProjectRead);
  return true;
}

}  // namespace ordwell
