/*
 * Converts editor settings to the text of a settings file and back, driven by two tables that tie
 * each key to a member of EditorSettings, its default and its remark. Loading parses the defaults
 * through Store, then lets the file's key lines overwrite them, so a key the file lacks keeps its
 * default. Saving goes the other way through Format, in table order. Store and Format must stay
 * each other's reverse for every field type, or values would change from one save to the next.
 */
#include "core/app/EditorSettings.h"

#include <array>
#include <cstdio>
#include <string_view>
#include <variant>

#include "core/app/OutsideFiles.h"
#include "core/app/Prompter.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell {
namespace {

using S = EditorSettings;
using Field = std::variant<bool S::*, std::int32_t S::*, std::string S::*, Colour S::*>;

// A new setting needs its member and one row, since defaults, loading and saving all walk the
// tables. The size in the array's type must grow with the rows: a size too large leaves rows with
// a null key, which FindRow cannot compare.
struct Row {
  const char* key;
  // A pointer to a member, so one table serves any settings object; its type alone decides how the
  // text is parsed and written.
  Field field;
  const char* defaultValue;  // as written in the file; QXPLocation's comes from the installation
  // Has to bring its own ";", the sign by which ReadSettingsText skips the line.
  const char* comment;       // the line written before the key, or nullptr
};

// The file in order: one row per key line. OpenAllIncludes is written twice with the same value.
// EnabledPlugins keeps the Plugin Manager's choice from one run to the next.
const std::array<Row, 86> kRows = {{
    {"AllowToolTips", &S::AllowToolTips, "TRUE",
     "; Allow tool tips to be shown, using tooltips causes an extra redraw - disable for speed improvements"},
    {"AllowInvalidateOnCaretMove", &S::AllowInvalidateOnCaretMove, "TRUE",
     "; To ensure the status bar is correctly updated with help text the editor has to be redrawn - disable for speed "
     "improvements"},
    {"AllowStatusBarHelp", &S::AllowStatusBarHelp, "TRUE",
     "; Flag to indicate whether help is shown in the status bar"},
    {"AllowBracketBalanceCheck", &S::AllowBracketBalanceCheck, "TRUE",
     "; Flag to indicate whether incorrect bracket balances are highlighted - disable for speed improvements"},
    {"AllowAutoIntellisense", &S::AllowAutoIntellisense, "FALSE",
     "; Flag to indicate whether the intellisense window should be shown when suggestions are available"},
    {"AllowAutoIndentBlock", &S::AllowAutoIndentBlock, "TRUE",
     "; Flag to indicate whether the tab level is increased on the creation of a new block"},
    {"AllowAutoCloseBlock", &S::AllowAutoCloseBlock, "TRUE",
     "; Flag to indicate whether new blocks are automatically closed"},
    {"HighlightCurrentLine", &S::HighlightCurrentLine, "FALSE",
     "; Flag to indicate whether the current line is highlighted"},
    {"GoToRememberedLine", &S::GoToRememberedLine, "FALSE",
     "; Flag to indicate whether documents should open on their last edited line"},
    {"ReplaceTabs", &S::ReplaceTabs, "TRUE",
     "; Flag to indicate whether tab characters should be replaced by (padded) spaces"},
    {"ShowOutputWindow", &S::ShowOutputWindow, "FALSE",
     "; Flag to indicate whether the output window is opened during a compile"},
    {"ClearOutputOnCompile", &S::ClearOutputOnCompile, "TRUE",
     "; Flag to indicate whether the output window is cleared before compiling"},
    {"ShowWelcomeScreen", &S::ShowWelcomeScreen, "TRUE",
     "; Flag to indicate whether the welcome screen is shown on startup"},
    {"AutoLineConcat", &S::AutoLineConcat, "FALSE",
     "; Flag to indicate whether split lines are automatically concatinated"},
    {"OpenAllIncludes", &S::OpenAllIncludes, "FALSE",
     "; Flag to indicate whether all include files should open when opening a project"},
    {"AllowWindows7TaskbarInteraction", &S::AllowWindows7TaskbarInteraction, "TRUE",
     "; Flag to indicate whether taskbar interaction should be enabled"},
    {"EditorFontFace", &S::EditorFontFace, "Courier New",
     "; Name of the font face to use, for best results use a fixed-width font"},
    {"EditorFontSize", &S::EditorFontSize, "10", "; Size of the font to use"},
    {"MouseScroll", &S::MouseScroll, "-1", "; Number of lines scrolled on a mouse wheel movement - -1 = Default"},
    {"TabWidth", &S::TabWidth, "4", "; Width of the tab character - 4 = Default"},
    {"IntellisenseCase", &S::IntellisenseCase, "0", "; Case to use in intellisense - 0 = Upper, 1 = Lower, 2 = Mixed"},
    {"OnStartup", &S::OnStartup, "1",
     "; Startup task - 0 = Show empty environment, 1 = Create new project, 2 = Show open project dialog, 3 = Load last "
     "loaded project, 4 = Load specified project"},
    {"LastProject", &S::LastProject, "", "; Last Project opened/saved"},
    {"AllowReadCompilerStatus", &S::AllowReadCompilerStatus, "TRUE",
     "; Flag to indicate whether the Editor will read the status of the compiler and provide visual updates"},
    {"QXPLocation", &S::QXPLocation, "",
     "; If Editor cannot find your QXP installation, or you are using a precompiler enter the Qubrix Professional "
     "installation path here, otherwise leave blank"},
    {"MainHelpURL", &S::MainHelpURL, "main.htm", "; The help file that is used if a command is not highlighted"},
    {"OpenHelpInNewTab", &S::OpenHelpInNewTab, "FALSE",
     "; Flag to indicate whether each help document should be opened in a new tab"},
    {"AllowCompilerAccelerator", &S::AllowCompilerAccelerator, "TRUE",
     "; Flag to indicate whether the compiler process is given a higher priority rating"},
    {"AllowComprehensiveReporting", &S::AllowComprehensiveReporting, "FALSE",
     "; Flag to indicate whether the full compiler output is shown"},
    {"Precompilers", &S::Precompilers, "", "; Precompiler list (in order and seperated by #)"},
    {"StickyIncludes", &S::StickyIncludes, "", "; Sticky includes list (in order and seperated by #)"},
    {"AllowStartupStickyIncludes", &S::AllowStartupStickyIncludes, "FALSE", nullptr},
    {"CollapseFunctions", &S::CollapseFunctions, "TRUE", "; Flag to indicate whether functions can be collapsed"},
    {"CollapseForLoops", &S::CollapseForLoops, "FALSE", "; Flag to indicate whether for loops can be collapsed"},
    {"CollapseWhileLoops", &S::CollapseWhileLoops, "FALSE", "; Flag to indicate whether while loops can be collapsed"},
    {"CollapseRepeatLoops", &S::CollapseRepeatLoops, "FALSE",
     "; Flag to indicate whether repeat loops can be collapsed"},
    {"CollapseCommentBlocks", &S::CollapseCommentBlocks, "FALSE",
     "; Flag to indicate whether comment blocks can be collapsed"},
    {"CollapseTypeDeclarations", &S::CollapseTypeDeclarations, "FALSE",
     "; Flag to indicate whether type declaration blocks can be collapsed"},
    {"OpenAllIncludes", &S::OpenAllIncludes, "FALSE",
     "; Flag to indicate whether all of the projects include files are loaded when a project is opened"},
    {"SaveModifiedOnCompile", &S::SaveModifiedOnCompile, "TRUE",
     "; Flag to indicate whether the modified documents are saved on compile"},
    {"QXPropertyFileVersion", &S::QXPropertyFileVersion, "", "; Default values"},
    {"QXPropertyInternalVersion", &S::QXPropertyInternalVersion, "", nullptr},
    {"QXPropertyBuildType", &S::QXPropertyBuildType, "exe", nullptr},
    {"QXPropertyFileComments", &S::QXPropertyFileComments, "", nullptr},
    {"QXPropertyFileCompany", &S::QXPropertyFileCompany, "", nullptr},
    {"QXPropertyFileDescription", &S::QXPropertyFileDescription, "", nullptr},
    {"QXPropertyFileCopyright", &S::QXPropertyFileCopyright, "", nullptr},
    {"QXPropertyFullResolution", &S::QXPropertyFullResolution, "640x480x32", nullptr},
    {"QXPropertyWindowResolution", &S::QXPropertyWindowResolution, "640x480", nullptr},
    {"QXPropertyExe", &S::QXPropertyExe, "Application.exe", nullptr},
    {"QXPropertyIcon", &S::QXPropertyIcon, "", nullptr},
    {"QXPropertyTitle", &S::QXPropertyTitle, "Qubrix Pro Project", nullptr},
    {"QXPropertyScreenType", &S::QXPropertyScreenType, "window", nullptr},
    {"QXPropertyCompressMedia", &S::QXPropertyCompressMedia, "FALSE", nullptr},
    {"QXPropertyEncryptMedia", &S::QXPropertyEncryptMedia, "FALSE", nullptr},
    {"RemoveSafetyCode", &S::RemoveSafetyCode, "FALSE", nullptr},
    {"SafeArrays", &S::SafeArrays, "TRUE", nullptr},
    {"LocalTempFolder", &S::LocalTempFolder, "FALSE", nullptr},
    {"ExternaliseDLLS", &S::ExternaliseDLLS, "FALSE", nullptr},
    {"ColourStandardText", &S::ColourStandardText, "0,0,0", "; Colours"},
    {"ColourKeyword", &S::ColourKeyword, "0,0,255", nullptr},
    {"ColourFunction", &S::ColourFunction, "0,0,200", nullptr},
    {"ColourType", &S::ColourType, "0,0,200", nullptr},
    {"ColourString", &S::ColourString, "139,0,0", nullptr},
    {"ColourComment", &S::ColourComment, "0,100,0", nullptr},
    {"ColourSymbol", &S::ColourSymbol, "150,58,70", nullptr},
    {"ColourVariable", &S::ColourVariable, "0,0,0", nullptr},
    {"ColourConstant", &S::ColourConstant, "0,0,200", nullptr},
    {"ColourBackground", &S::ColourBackground, "255,255,255", nullptr},
    {"AllowBackup", &S::AllowBackup, "FALSE", "; Backup"},
    {"BackupOnProjectOpen", &S::BackupOnProjectOpen, "FALSE", nullptr},
    {"BackupOnProjectClose", &S::BackupOnProjectClose, "FALSE", nullptr},
    {"BackupLocation", &S::BackupLocation, "0", nullptr},
    {"BackupDirectory", &S::BackupDirectory, "", nullptr},
    {"BackupOnCompile", &S::BackupOnCompile, "FALSE", nullptr},
    {"BackupOnSave", &S::BackupOnSave, "FALSE", nullptr},
    {"BackupInterval", &S::BackupInterval, "-1", nullptr},
    {"BackupType", &S::BackupType, "0", nullptr},
    {"BackupRemoveInterval", &S::BackupRemoveInterval, "-1", nullptr},
    {"AllowCodeView", &S::AllowCodeView, "TRUE", "; Semantic"},
    {"AllowAnalyseAllFiles", &S::AllowAnalyseAllFiles, "FALSE", nullptr},
    {"CodeViewOrder", &S::CodeViewOrder, "0", nullptr},
    {"AllowCheckLine", &S::AllowCheckLine, "TRUE", nullptr},
    {"AllowVariableFix", &S::AllowVariableFix, "FALSE", nullptr},
    {"AllowBuildOnSave", &S::AllowBuildOnSave, "FALSE", "; Auto Build"},
    {"EnabledPlugins", &S::EnabledPlugins, "", "; Plugins enabled in the Plugin Manager (file names separated by #)"},
}};

// Keys of this program's own after the fixed rows, written only when set: a file that leaves them at
// their defaults holds exactly the fixed rows.
const std::array<Row, 2> kOwnRows = {{
    {"UpdateServer", &S::UpdateServer, "", "; Update server (ftp://host:port/) to use instead of the built-in one"},
    {"UpdatePublicKey", &S::UpdatePublicKey, "",
     "; Public key (minisign) of the update publisher to trust instead of the built-in one"},
}};

// Reads red, green and blue in decimal, the form Format writes: "139,0,0" gives red 139 and no
// green or blue.
Colour ParseColour(std::string_view value) {
  // Channels without a piece stay 0, so "10,20" leaves blue at 0.
  unsigned channels[3] = {0, 0, 0};
  const auto pieces = SplitNonEmpty(value, ',');
  for (std::size_t i = 0; i < pieces.size() && i < 3; ++i) {
    // Keeps the low eight bits rather than clamping: 300 becomes 44, and -1 becomes 255.
    channels[i] = static_cast<unsigned>(LeadingInt(pieces[i])) & 0xFF;
  }
  return MakeColour(channels[0], channels[1], channels[2]);
}

// Stores a value as read from the file (8-bit text) into its field.
void Store(EditorSettings& s, const Field& field, std::string_view value) {
  std::visit(
      [&](auto member) {
        using T = std::remove_cvref_t<decltype(s.*member)>;
        // The branch is chosen by the member's type at compile time. A type added to Field needs
        // its own branch here and in Format, because the last one takes everything left over as a
        // colour.
        if constexpr (std::is_same_v<T, bool>) {
          // Just the exact text "TRUE" switches a flag on; "true" and "1" read as false.
          s.*member = value == "TRUE";
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          // No range is enforced here, so code that uses a number must cope with whatever the file
          // holds.
          s.*member = LeadingInt(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
          s.*member = Utf8FromCp1252(value);
        } else {
          s.*member = ParseColour(value);
        }
      },
      field);
}

// Gives a value as it stands after the "=" in the file. Strings come back as 8-bit text, not as
// the UTF-8 the settings hold, so the result is meant for the file alone.
std::string Format(const EditorSettings& s, const Field& field) {
  return std::visit(
      [&](auto member) -> std::string {
        using T = std::remove_cvref_t<decltype(s.*member)>;
        const T& v = s.*member;
        if constexpr (std::is_same_v<T, bool>) {
          return v ? "TRUE" : "FALSE";
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<T, std::string>) {
          return Cp1252FromUtf8(v);
        } else {
          // Red comes first, matching the order in which ParseColour fills its channels.
          return std::to_string(RedOf(v)) + "," + std::to_string(GreenOf(v)) + "," + std::to_string(BlueOf(v));
        }
      },
      field);
}

// Compares keys exactly, case included, and returns nullptr for an unknown one. OpenAllIncludes
// yields the first of its two rows, which is enough because both name the same member. The pointer
// leads into the static tables and so stays valid.
const Row* FindRow(std::string_view key) {
  for (const Row& row : kRows)
    if (key == row.key) return &row;
  for (const Row& row : kOwnRows)
    if (key == row.key) return &row;
  return nullptr;
}

}  // namespace

// Parses the defaults just as values from a file, so they must be written in file form, such as
// "TRUE" or "0,0,255".
EditorSettings DefaultSettings(const std::string& installDirectory) {
  // The braces give members that have no row a defined value too.
  EditorSettings s{};
  for (const Row& row : kRows) Store(s, row.field, row.defaultValue);
  for (const Row& row : kOwnRows) Store(s, row.field, row.defaultValue);
  // Must follow the loops, where the row's own default would overwrite it.
  s.QXPLocation = installDirectory;
  return s;
}

// Replaces all that settings held before; nothing is merged with earlier values.
void LoadSettings(EditorSettings& settings, const std::string& path, const std::string& installDirectory) {
  settings = DefaultSettings(installDirectory);
  // Set after the assignment above, which replaces the whole object. SaveSettings writes to this
  // path, even when nothing could be read from it.
  settings.filePath = path;
  std::string text;
  // A failed read is not reported: the defaults simply stand, as when no file exists yet.
  if (platform::ReadFile(path, text, kSettingsFileRules)) ReadSettingsText(settings, text);
}

// Lays the file's values over what settings already holds and resets nothing, so a caller that
// wants defaults for absent keys must fill them in first. When a key is repeated the last line
// wins, which decides between two differing OpenAllIncludes lines.
void ReadSettingsText(EditorSettings& settings, std::string_view text) {
  for (const std::string_view line : SplitLines(text)) {
    // The test for an empty line comes first because line[0] needs a character.
    if (line.empty() || line[0] == ';' || line[0] == '[') continue;
    // Splits at the first "=", so a value may contain others: "LastProject=a=b" stores "a=b".
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    // Unknown keys are passed over, and since saving writes table rows alone, they are gone from
    // the file after the next save. The key is not trimmed here, so "TabWidth " with a trailing
    // space matches no row.
    if (const Row* row = FindRow(line.substr(0, equals))) Store(settings, row->field, line.substr(equals + 1));
  }
}

// Builds the whole file from the tables, so remarks a user added by hand are not carried over. A
// TabWidth of 4 gives its remark line and then "TabWidth=4", each ended by a carriage return and a
// line feed.
std::string SettingsFileText(const EditorSettings& settings) {
  std::string text;
  const auto write = [&](const Row& row, const std::string& value) {
    if (row.comment) {
      text += row.comment;
      text += "\r\n";
    }
    text += row.key;
    text += '=';
    text += value;
    text += "\r\n";
  };
  for (const Row& row : kRows) write(row, Format(settings, row.field));
  for (const Row& row : kOwnRows) {
    const std::string value = Format(settings, row.field);
    // Compares file text, so a default in kOwnRows must be spelled as Format writes it. A flag
    // given the default "true" would never match "TRUE" and would be written every time.
    if (value != row.defaultValue) write(row, value);
  }
  return text;
}

// Writes to filePath, which LoadSettings sets. On failure the user is told and the caller gets
// false; the settings in memory are unchanged.
bool SaveSettings(const EditorSettings& settings, Prompter& prompter) {
  if (platform::WriteFileAtomic(settings.filePath, SettingsFileText(settings))) return true;
  prompter.Tell("Editor could not open the settings file " + settings.filePath +
                    " for writing.\n\nIf you are using Window Vista then either:\n1). Choose a temporary path with "
                    "write permissions in the options or ensure your project is in a path with write permissions\n2). "
                    "Run Halcyte Editor with administrative permissions",
                PromptIcon::Warning);
  return false;
}

// Takes apart values that hold several entries, such as Precompilers or EnabledPlugins: "a#b"
// gives "a" and "b".
std::vector<std::string> SplitSettingsList(const std::string& value) {
  const auto pieces = SplitNonEmpty(value, '#');
  // Makes a string of each piece, so the list remains usable after value is gone.
  return {pieces.begin(), pieces.end()};
}

}  // namespace ordwell
