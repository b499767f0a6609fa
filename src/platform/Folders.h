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

// The dialect's installation folder: $QXPRO_INSTALL_PATH, else the sample installation shipped
// beside the program (../sdk/ in a build tree, ../share/ordwell/sdk/ when installed); empty when none.
std::string InstallDirectory();

// Where files "beside the program" are written: the program folder when it is writable, else
// $XDG_CONFIG_HOME/ordwell/ (default ~/.config/ordwell/), created when needed.
std::string DataDirectory();
// $XDG_CONFIG_HOME/ordwell/ (default ~/.config/ordwell/), not created.
std::string UserConfigDirectory();

// $XDG_RUNTIME_DIR when it names a folder of this user that no one else may write, else empty: in a
// shared folder (XDG_RUNTIME_DIR=/tmp) another user could take the names we bind there.
std::string RuntimeDirectory();

}  // namespace ordwell::platform
