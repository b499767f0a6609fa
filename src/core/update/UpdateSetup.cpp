/*
 * Gathers server, key and folders into one UpdateInstallation. Server and key are chosen
 * independently, a non-empty setting winning over the build's value, so a server from the settings
 * can be paired with the built-in key.
 */
#include "core/update/UpdateSetup.h"

#include "core/app/EditorSettings.h"
#include "core/project/ProjectPaths.h"
#include "platform/Folders.h"

// Set by the build (CMake cache variables ORDWELL_UPDATE_SERVER and ORDWELL_UPDATE_PUBLIC_KEY).
#ifndef ORDWELL_UPDATE_SERVER
#define ORDWELL_UPDATE_SERVER ""
#endif
#ifndef ORDWELL_UPDATE_PUBLIC_KEY
#define ORDWELL_UPDATE_PUBLIC_KEY ""
#endif

namespace ordwell {

std::string UpdateServerUrl(const EditorSettings& settings) {
  return settings.UpdateServer.empty() ? ORDWELL_UPDATE_SERVER : settings.UpdateServer;
}

std::string UpdatePublicKeyText(const EditorSettings& settings) {
  return settings.UpdatePublicKey.empty() ? ORDWELL_UPDATE_PUBLIC_KEY : settings.UpdatePublicKey;
}

UpdateInstallation UpdateInstallationFor(const EditorSettings& settings, const std::string& tempFolder) {
  UpdateInstallation setup;
  setup.serverUrl = UpdateServerUrl(settings);
  setup.installFolder = WithTrailingSlash(settings.QXPLocation);
  setup.tempFolder = tempFolder;
  setup.publisherKey = ParseMinisignKey(UpdatePublicKeyText(settings));
  // Taken at the time of this call, so the caller's current folder at that moment decides where
  // update programs run.
  setup.workingFolder = platform::CurrentDirectory();
  return setup;
}

}  // namespace ordwell
