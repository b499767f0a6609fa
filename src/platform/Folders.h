#pragma once
// Folders of the running program and of the user. Every folder path returned ends with '/'.
#include <string>

namespace ordwell::platform {

std::string ProgramPath();       // full path of the running executable
std::string ProgramDirectory();  // its folder
std::string CurrentDirectory();

unsigned UserId();

struct FolderResult {
  std::string path;   // empty on failure
  std::string error;  // why it failed
};

// The per-user temporary folder ${TMPDIR:-/tmp}/ordwell-<uid>/, created with mode 0700. It is refused
// when it is not a real folder owned by this user or when others may write to it, because a shared
// folder would let another user plant files that we then read or run.
FolderResult UserTempFolder();
// The check behind UserTempFolder, for a given folder and owner.
FolderResult PreparePrivateFolder(const std::string& folder, unsigned owner);

// Where the program finds what it ships and keeps what it writes. An installed program (its folder
// <prefix>/bin/ beside <prefix>/share/ordwell/) reads its shipped files from <prefix>/share/ordwell/
// and writes into the user's XDG folders. Any other program folder (a build tree, an unpacked copy)
// keeps both beside the program as long as it may write there, and otherwise writes into the XDG
// folders too.
struct ProgramFolders {
  std::string shared;   // read-only files shipped with the program (Templates/)
  std::string data;     // files written "beside the program": the settings file
  std::string cache;    // files rebuilt when missing: the keyword cache
  std::string install;  // the dialect's installation: $QXPRO_INSTALL_PATH, else the sample one, else empty
};
// For a program in programDirectory (ending with '/'), with the environment as it is; creates nothing.
ProgramFolders FoldersOf(const std::string& programDirectory);

// The running program's folders; DataDirectory and CacheDirectory are created when needed.
std::string InstallDirectory();
std::string SharedDirectory();
std::string DataDirectory();
std::string CacheDirectory();
// $XDG_CONFIG_HOME/ordwell/ (default ~/.config/ordwell/), not created.
std::string UserConfigDirectory();
// $XDG_CACHE_HOME/ordwell/ (default ~/.cache/ordwell/), not created.
std::string UserCacheDirectory();

// $XDG_RUNTIME_DIR when it names a folder of this user that no one else may write, else empty: in a
// shared folder (XDG_RUNTIME_DIR=/tmp) another user could take the names we bind there.
std::string RuntimeDirectory();

}  // namespace ordwell::platform
