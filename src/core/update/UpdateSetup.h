#pragma once
// Where updates come from and whom they must be signed by: the settings keys UpdateServer and
// UpdatePublicKey when set, otherwise the server and key built into the program.
#include <string>

#include "core/update/UpdateInstall.h"

namespace ordwell {

struct EditorSettings;

std::string UpdateServerUrl(const EditorSettings& settings);
std::string UpdatePublicKeyText(const EditorSettings& settings);

// The installation into settings.QXPLocation, downloading through tempFolder, with update programs run
// in the current folder.
UpdateInstallation UpdateInstallationFor(const EditorSettings& settings, const std::string& tempFolder);

}  // namespace ordwell
