#pragma once
// The POSIX rules behind the per-user folders: folders of one numeric user that no one else may write.
#include <string>

#include "platform/Folders.h"

namespace ordwell::platform {

unsigned UserId();

// The check behind UserTempFolder, for a given folder and owner: creates the folder with mode 0700
// and refuses it when it is not a real folder of owner or others may write to it.
FolderResult PreparePrivateFolder(const std::string& folder, unsigned owner);

// $XDG_RUNTIME_DIR when it names a folder of this user that no one else may write, else empty: in a
// shared folder (XDG_RUNTIME_DIR=/tmp) another user could take the names we bind there.
std::string RuntimeDirectory();

}  // namespace ordwell::platform
