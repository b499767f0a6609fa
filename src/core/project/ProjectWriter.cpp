/*
 * Turns the project model, or the settings for a help example, into the text of a project file and
 * writes it. Both writers record the target path in the model and pass WriteProjectText a callback
 * that builds the text, so read-only handling and the first plug-in event come before the text and
 * its warnings. Lines gathers the text in memory, line by line, and the section helpers give both
 * kinds of project the same headings. Nothing reaches the disk until the whole text exists.
 */
#include "core/project/ProjectWriter.h"

#include "core/app/EditorSettings.h"
#include "core/app/Environment.h"
#include "core/app/Prompter.h"
#include "core/build/OutputSink.h"
#include "core/plugins/PluginEvents.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "core/project/ProjectServices.h"
#include "core/project/ProjectViews.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

// Collects the file's lines; values arrive as UTF-8 and are stored as 8-bit text.
class Lines {
 public:
  // Converts each line as it is added, so a character without a Windows-1252 byte is stored as a
  // question mark. An empty string gives a blank line.
  Lines& operator<<(const std::string& utf8) {
    text_ += Cp1252FromUtf8(utf8);
    text_ += "\r\n";
    return *this;
  }
  // key=value, the value quoted where reading would otherwise change it: the reader drops blanks around a
  // value and one pair of enclosing quotes, so a to-do item like "done" or '' would shrink at every save.
  Lines& Entry(const std::string& key, const std::string& value) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // Testing single bytes is enough in UTF-8, since a blank never occurs inside a longer
    // sequence. The test for an empty value must come first, because front and back need a
    // character.
    const bool padded = !value.empty() && (blank(value.front()) || blank(value.back()));
    // A lone quote character is not a pair, hence the minimum of two. The value 'a' in single
    // quotes is stored as "'a'", and reading takes off the outer pair only; a value with a quote
    // at just one end stays as it is.
    const bool enclosed =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    return *this << key + "=" + (padded || enclosed ? "\"" + value + "\"" : value);
  }
  // Moves the text out, so it must be the last call on the object.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

const char* YesNo(bool value) { return value ? "YES" : "NO"; }

// Without an output sink the message is dropped and the write goes on.
void Report(const ProjectServices& services, const std::string& text, OutputKind kind) {
  if (services.output) services.output->AddOutputMessage(text, kind);
}

void Notify(const ProjectServices& services, PluginEvent event) {
  if (services.plugins) services.plugins->NotifyPlugins(event);
}

// Shortens the path first and converts the separators afterwards, so RelativeToProject sees path
// and directory in the model's own form.
std::string Stored(const std::string& path, const std::string& directory) {
  return ToStoredSeparators(RelativeToProject(path, directory));
}

void WriteHeader(Lines& out) {
  out << "; **** Qubrix Professional Project File ****"
      << "; **** Written by Halcyte Editor ****"
      << "version=QXP1.00";
}

void WriteDebuggerHeader(Lines& out) {
  out << "; **** debugger information ****"
      << "; If the editor sets this to yes, it is running in debug mode";
}

// Ends by opening the external files section, so whatever the caller writes next lands under the
// media heading: the media root path must follow directly.
void WriteDisplayModes(Lines& out, const std::string& mode, const std::string& fullscreen, const std::string& window) {
  out << ""
      << "; graphics mode options: fullscreen, window, desktop, fulldesktop, hidden";
  out.Entry("graphics mode", mode).Entry("fullscreen resolution", fullscreen);
  out << ""
      << "; arbitrary sizes are valid for windowed mode";
  out.Entry("window resolution", window);
  out << ""
      << "; **** External Files Information ****"
      << ""
      << "; **** Media ****"
      << "; Example entries: media1=graphics\\*.jpg";
}

void WriteVersionInfo(Lines& out, const std::string& comments, const std::string& company,
                      const std::string& description, const std::string& version, const std::string& internal,
                      const std::string& copyright) {
  out << "; **** Version Info ****";
  out.Entry("VerComments", comments)
          .Entry("VerCompany", company)
          .Entry("VerFileDesc", description)
          .Entry("VerFileNumber", version)
          .Entry("VerInternal", internal)
          .Entry("VerCopyright", copyright)
      << "VerTrademark="
      << "VerFilename="
      << "VerProduct="
      << "VerProductNumber=v1.0";
}

// What a project file is to its writer: the user's own project is replaced atomically and flushed
// to disk; the temporary project of a build is worthless after a crash and is written plainly.
enum class ProjectFileKind { Users, Temporary };

// Writes a project file the way every project write does: read-only handling (askReadOnly), plug-in
// events, the text made only once the target is ready, the warning box on failure.
template <typename MakeText>
bool WriteProjectText(const std::string& target, ProjectFileKind kind, bool askReadOnly, MakeText makeText,
                      const std::string& failureText, ProjectServices& services) {
  // When PrepareOverwrite refuses, the write ends here with no event sent and no warning box
  // shown.
  if (askReadOnly && platform::FileExists(target) && !PrepareOverwrite(target, services.prompter)) return false;
  // Sent before makeText runs, so the text is taken from the model as it stands after the plug-ins
  // were told.
  Notify(services, PluginEvent::ProjectWriting);
  const bool written = kind == ProjectFileKind::Users ? platform::WriteFileAtomic(target, makeText())
                                                      : platform::WriteFile(target, makeText());
  // After a failure plug-ins have seen ProjectWriting without a matching ProjectWritten.
  if (!written) {
    services.prompter.Tell(failureText, PromptIcon::Warning);
    return false;
  }
  Notify(services, PluginEvent::ProjectWritten);
  return true;
}

}  // namespace

// Builds the sections in a fixed order and leaves the model unchanged. It also reports warnings as
// it goes, so each call repeats them; none of them stops the text from being made.
std::string ProjectFileText(const ProjectModel& p, bool forBuild, const ProjectServices& services) {
  const std::string& dir = p.directory;
  Lines out;
  WriteHeader(out);
  out.Entry("project name", p.name) << ""
                                    << "; **** source file information ****";
  for (std::size_t k = 0; k < p.files().size(); ++k) {
    const ProjectFile& file = p.files()[k];
    const std::string number = std::to_string(k);
    // The position in the list decides the key: three files become main, include1 and include2, so
    // the main file has to be first in the model.
    out.Entry(k == 0 ? "main" : "include" + number, Stored(file.path, dir));
    if (file.line >= 0) out.Entry(k == 0 ? "LineMain" : "LineInclude" + number, std::to_string(file.line));
  }
  if (forBuild) out.Entry("final source", p.finalSource);
  out << ""
      << "; **** Executable Information  ***"
      << "; build types: exe, media, installer, alone";
  // The build project lies in the temporary folder, so it names the executable by its absolute
  // path; a saved project keeps the path relative to its own folder.
  const std::string executable =
      forBuild ? AbsoluteForm(p.executable, dir) : ToStoredSeparators(RelativeToProject(p.executable, dir));
  out.Entry("executable", executable).Entry("build type", p.buildType);
  // Only a warning: the media entries are still written below, whatever the build type.
  if (p.buildType != "media" && !p.media().empty())
    Report(services, "Media files will not be included in the final exe; change the Application Type to 'media'",
           OutputKind::Warning);
  // The std::string is needed because two C strings cannot be joined with +. The + binds tighter
  // than <<, so key and value form one line.
  out << "; ** Media file compression **" << std::string("compression=") + YesNo(p.compressMedia) << ""
      << "; ** Media file encryption **" << std::string("encryption=") + YesNo(p.encryptMedia)
      << "; ** Display the card options screen window? **"
      << "card options window=NO"
      << "";
  WriteDebuggerHeader(out);
  out << std::string("CLI=") + YesNo(p.debugRun);
  out.Entry("CommandLineArguments", p.commandLineArguments);
  out << ""
      << "; **** display mode information ****";
  out.Entry("app title", p.appTitle);
  WriteDisplayModes(out, p.graphicsMode, p.fullscreenResolution, p.windowResolution);
  out.Entry("media root path", dir);
  for (std::size_t n = 0; n < p.media().size(); ++n) {
    const std::string& path = p.media()[n];
    // The file is reported but keeps its entry, so saving does not drop it from the project.
    if (!StartsWithNoCase(path, dir))
      Report(services,
             "Media file " + path + " will not be added to the final exe; it needs to be under the project path",
             OutputKind::Warning);
    // Media keys count from 1, unlike the files above: the first entry is media1.
    out.Entry("media" + std::to_string(n + 1), Stored(path, dir));
  }
  out << ""
      << "; **** Icons ****";
  if (p.icon.empty())
    Report(services, "No icon is specified for the final exe", OutputKind::Warning);
  else
    out.Entry("icon1", ToStoredSeparators(p.icon));
  out << ""
      << "; **** Cursors ****";
  for (std::size_t k = 0; k < p.cursors().size(); ++k) {
    const std::string& path = p.cursors()[k];
    // The first two positions have keys of their own. From the third on the key carries the
    // zero-based position, so the third cursor is pointer2 and no pointer1 is written.
    if (k == 0)
      out.Entry("cursorarrow", path);
    else if (k == 1)
      out.Entry("cursorwait", path);
    else
      out.Entry("pointer" + std::to_string(k), Stored(path, dir));
  }
  out << "";
  WriteVersionInfo(out, p.verComments, p.company, p.description, p.version, p.internalVersion, p.copyright);
  out << ""
      << "; **** To Do ****";
  // Items go through Entry because they are free text that may begin or end with blanks or quotes.
  for (std::size_t n = 0; n < p.toDo().size(); ++n) out.Entry("ToDo" + std::to_string(n + 1), p.toDo()[n]);
  out << ""
      << "; **** Comments ****";
  for (std::size_t n = 0; n < p.comments().size(); ++n) out.Entry("comments" + std::to_string(n + 1), p.comments()[n]);
  out << ""
      << "; **** Advanced (setup.ini) configuration ****"
      << std::string("RemoveSafetyCode=") + YesNo(p.removeSafetyCode)
      << std::string("SafeArrays=") + YesNo(p.safeArrays) << std::string("LocalTempFolder=") + YesNo(p.localTempFolder)
      << std::string("ExternaliseDLLS=") + YesNo(p.externaliseDlls);
  return out.Take();
}

bool WriteProject(ProjectModel& p, bool forBuild, ProjectServices& services) {
  // The substitute name stays in the model, also when the write fails later.
  if (p.name.empty()) p.name = "Test";
  // The names are joined without a separator, so tempFolder has to end with one.
  const std::string target = forBuild ? services.tempFolder + kTempProjectName : p.filePath;
  // Set before the write is tried, so it names the target even if the user refuses or the write
  // fails.
  p.writePath = target;
  Report(services, "Writing project file " + target, OutputKind::Message);
  // The comments pane holds the current text, so it replaces the model's comments before
  // ProjectFileText reads them. Without panes, the comments already in the model are written.
  if (services.views) {
    const std::string text = services.views->CommentsText();
    std::vector<std::string> lines;
    for (const auto line : SplitLines(text)) lines.emplace_back(line);
    p.SetComments(std::move(lines));
  }
  // The callback captures by reference, which is sound because WriteProjectText calls it before
  // returning. The read-only check applies to the temporary project as well as to the user's own.
  return WriteProjectText(
      target, forBuild ? ProjectFileKind::Temporary : ProjectFileKind::Users, true,
      [&] { return ProjectFileText(p, forBuild, services); },
      "Editor could not open the project file " + target +
          " for writing.\n\nIf you are using Windows Vista then either:\n1). Choose a temporary "
          "path with write permissions in the options or ensure your project is in a path with "
          "write permissions\n2). Run Halcyte Editor with administrative permissions",
      services);
}

// The model only receives the write path here; the contents come from the settings. An existing
// temporary project is replaced without the read-only check.
bool WriteHelpProject(ProjectModel& p, ProjectServices& services) {
  const EditorSettings& s = services.settings;
  const std::string target = services.tempFolder + kTempProjectName;
  p.writePath = target;
  Report(services, "Writing project file " + target, OutputKind::Message);
  return WriteProjectText(
      target, ProjectFileKind::Temporary, false, [&] { return HelpProjectText(s); },
      "Halcyte Editor could not open the project file " + target + " for writing.", services);
}

// Names its source, final source and executable without a folder. These constant lines skip Entry,
// as none has a value that needs quotes, while the values from the settings still pass through it
// in the two shared helpers.
std::string HelpProjectText(const EditorSettings& s) {
  Lines out;
  WriteHeader(out);
  out << "project name=Temp Help File"
      << ""
      << "; **** source file information ****"
      << "main=Temp.qxa"
      << "final source=_Temp.qxsource"
      << ""
      << "; **** Executable Information  ***"
      << "; build types: exe, media, installer, alone"
      << "executable=Temp.exe"
      << "build type=exe"
      << "; ** Media file compression **"
      << "compression=NO"
      << ""
      << "; ** Media file encryption **"
      << "encryption=NO"
      << "; ** Display the card options screen window? **"
      << "card options window=NO"
      << "";
  WriteDebuggerHeader(out);
  out << "CLI=NO"
      << ""
      << "; **** display mode information ****"
      << "app title=Help Example";
  WriteDisplayModes(out, s.QXPropertyScreenType, s.QXPropertyFullResolution, s.QXPropertyWindowResolution);
  // An example has no media, icons or cursors, so the root stays empty and the headings stand
  // without entries.
  out << "media root path="
      << ""
      << "; **** Icons ****"
      << ""
      << "; **** Cursors ****"
      << "";
  WriteVersionInfo(out, s.QXPropertyFileComments, s.QXPropertyFileCompany, s.QXPropertyFileDescription,
                   s.QXPropertyFileVersion, s.QXPropertyInternalVersion, s.QXPropertyFileCopyright);
  out << ""
      << "; **** To Do ****"
      << ""
      << "; **** Comments ****";
  return out.Take();
}

}  // namespace ordwell
