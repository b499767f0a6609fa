#pragma once
// Folders of the running program and of the user. Every folder path returned ends with '/'.
#include <string>
#include <vector>

namespace ordwell::platform {

std::string ProgramPath();       // full path of the running executable
std::string ProgramDirectory();  // its folder
std::string CurrentDirectory();

struct FolderResult {
  std::string path;   // empty on failure
  std::string error;  // why it failed
};

// The user's temporary folder, refused when another user owns it or may write to it: a shared folder
// would let another user plant files that we then read or run. On POSIX systems this is our own
// ${TMPDIR:-/tmp}/ordwell-<uid>/, created with mode 0700; on Windows the system's temporary folder
// of the user.
FolderResult UserTempFolder();

// Where the program finds what it ships and keeps what it writes. An installed program (its folder
// <prefix>/bin/ beside <prefix>/share/ordwell/) reads its shipped files from <prefix>/share/ordwell/
// and writes into the user's XDG folders. Any other program folder (a build tree, an unpacked copy)
// keeps both beside the program as long as it may write there, and otherwise writes into the XDG
// folders too.
struct ProgramFolders {
  std::string shared;  // read-only files shipped with the program (Templates/)
  std::string data;    // files written "beside the program": the settings file
  std::string cache;   // files rebuilt when missing: the keyword cache
  // Where plug-ins are loaded from, the user's own first: a user's plug-in stands in for a shipped one
  // of the same file name. Installed: $XDG_DATA_HOME/ordwell/Plugins/ and <prefix>/lib/ordwell/Plugins/
  // (libraries belong under lib/, not share/); else the program folder's Plugins/ only.
  std::vector<std::string> plugins;
  std::string install;  // the dialect's installation: $QXPRO_INSTALL_PATH, on Windows else the registry's
                        // installation path, else the sample one, else empty
};
// For a program in programDirectory (ending with '/'), with the environment as it is; creates nothing.
ProgramFolders FoldersOf(const std::string& programDirectory);

// The running program's folders; DataDirectory and CacheDirectory are created when needed.
std::string InstallDirectory();
std::string SharedDirectory();
std::vector<std::string> PluginDirectories();
std::string DataDirectory();
std::string CacheDirectory();
// $XDG_CONFIG_HOME/ordwell/ (default ~/.config/ordwell/), on Windows the roaming application data
// folder + Ordwell/; not created.
std::string UserConfigDirectory();
// $XDG_CACHE_HOME/ordwell/ (default ~/.cache/ordwell/), on Windows the local application data folder
// + Ordwell/; not created.
std::string UserCacheDirectory();

// Where the system keeps this user's copies of files that a program without the right to write into
// folder wrote there (Windows' per-user virtual store), or empty when it keeps none.
std::string VirtualStoreFolder(const std::string& folder);

}  // namespace ordwell::platform
