#pragma once
// Every user preference of the editor, persisted in "Halcyte Editor.cfg" beside the program.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

class Prompter;

// RGB with red in the low byte, then green, then blue.
using Colour = std::uint32_t;
constexpr Colour MakeColour(unsigned red, unsigned green, unsigned blue) {
  return (red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16);
}
constexpr unsigned RedOf(Colour c) { return c & 0xFF; }
constexpr unsigned GreenOf(Colour c) { return (c >> 8) & 0xFF; }
constexpr unsigned BlueOf(Colour c) { return (c >> 16) & 0xFF; }

inline constexpr const char* kSettingsFileName = "Halcyte Editor.cfg";

// Field names are the keys of the settings file. The defaults live in the key table (EditorSettings.cpp).
struct EditorSettings {
  bool AllowToolTips;
  bool AllowInvalidateOnCaretMove;
  bool AllowStatusBarHelp;
  bool AllowBracketBalanceCheck;
  bool AllowAutoIntellisense;
  bool AllowAutoIndentBlock;
  bool AllowAutoCloseBlock;
  bool HighlightCurrentLine;
  bool GoToRememberedLine;
  bool ReplaceTabs;
  bool ShowOutputWindow;
  bool ClearOutputOnCompile;
  bool ShowWelcomeScreen;
  bool AutoLineConcat;
  bool OpenAllIncludes;
  bool AllowWindows7TaskbarInteraction;
  std::string EditorFontFace;
  std::int32_t EditorFontSize;
  std::int32_t MouseScroll;
  std::int32_t TabWidth;
  std::int32_t IntellisenseCase;
  std::int32_t OnStartup;
  std::string LastProject;
  bool AllowReadCompilerStatus;
  std::string QXPLocation;
  std::string MainHelpURL;
  bool OpenHelpInNewTab;
  bool AllowCompilerAccelerator;
  bool AllowComprehensiveReporting;
  std::string Precompilers;
  std::string StickyIncludes;
  bool AllowStartupStickyIncludes;
  bool CollapseFunctions;
  bool CollapseForLoops;
  bool CollapseWhileLoops;
  bool CollapseRepeatLoops;
  bool CollapseCommentBlocks;
  bool CollapseTypeDeclarations;
  bool SaveModifiedOnCompile;
  std::string QXPropertyFileVersion;
  std::string QXPropertyInternalVersion;
  std::string QXPropertyBuildType;
  std::string QXPropertyFileComments;
  std::string QXPropertyFileCompany;
  std::string QXPropertyFileDescription;
  std::string QXPropertyFileCopyright;
  std::string QXPropertyFullResolution;
  std::string QXPropertyWindowResolution;
  std::string QXPropertyExe;
  std::string QXPropertyIcon;
  std::string QXPropertyTitle;
  std::string QXPropertyScreenType;
  bool QXPropertyCompressMedia;
  bool QXPropertyEncryptMedia;
  bool RemoveSafetyCode;
  bool SafeArrays;
  bool LocalTempFolder;
  bool ExternaliseDLLS;
  Colour ColourStandardText;
  Colour ColourKeyword;
  Colour ColourFunction;
  Colour ColourType;
  Colour ColourString;
  Colour ColourComment;
  Colour ColourSymbol;
  Colour ColourVariable;
  Colour ColourConstant;
  Colour ColourBackground;
  bool AllowBackup;
  bool BackupOnProjectOpen;
  bool BackupOnProjectClose;
  std::int32_t BackupLocation;
  std::string BackupDirectory;
  bool BackupOnCompile;
  bool BackupOnSave;
  std::int32_t BackupInterval;
  std::int32_t BackupType;
  std::int32_t BackupRemoveInterval;
  bool AllowCodeView;
  bool AllowAnalyseAllFiles;
  std::int32_t CodeViewOrder;
  bool AllowCheckLine;
  bool AllowVariableFix;
  bool AllowBuildOnSave;
  std::string EnabledPlugins;  // file names of the plug-ins enabled in the Plugin Manager, "#"-separated
  // This program's own keys, written only when set: the update tool's server and the publisher key it
  // trusts, overriding the ones built into the program.
  std::string UpdateServer;
  std::string UpdatePublicKey;

  // Where LoadSettings found (or would have found) the file; SaveSettings writes there.
  std::string filePath;

  bool operator==(const EditorSettings&) const = default;
};

// Every field at its default; QXPLocation is the given installation folder.
EditorSettings DefaultSettings(const std::string& installDirectory);

// Sets every field to its default, then reads path when it is a settings file that can be read.
// Never fails visibly.
void LoadSettings(EditorSettings& settings, const std::string& path, const std::string& installDirectory);
// Takes the values of the known keys of a settings file's text into settings; the rest stays.
void ReadSettingsText(EditorSettings& settings, std::string_view text);

// The whole file text, 8-bit with CR LF line breaks.
std::string SettingsFileText(const EditorSettings& settings);

// Writes the whole file to settings.filePath. A failure shows the warning through prompter and
// leaves the record unchanged.
bool SaveSettings(const EditorSettings& settings, Prompter& prompter);

// The "#"-separated items of a list value, in order, empty items skipped.
std::vector<std::string> SplitSettingsList(const std::string& value);

}  // namespace ordwell
