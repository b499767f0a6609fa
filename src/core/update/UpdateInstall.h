#pragma once
// Installing one update: its files downloaded one after the other, programs checked for the
// publisher's signature, each file put in place with the previous version kept as ".bak", and an
// update program among them run once.
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/update/Minisign.h"

namespace ordwell {

// What an installation needs besides the update's files.
struct UpdateInstallation {
  std::string serverUrl;                    // empty: no server configured
  std::string installFolder;                // QXPLocation, ending with '/'
  std::string tempFolder;                   // the per-user private temporary folder, ending with '/'
  std::optional<MinisignKey> publisherKey;  // none: no program passes the signature check
  std::string workingFolder;                // where update programs run
};

enum class InstallOutcome { Installed, Failed, Cancelled };

struct InstallResult {
  InstallOutcome outcome = InstallOutcome::Failed;
  // Why it failed. When refused is set the update was refused before anything was downloaded, and
  // detail is the message for the user.
  std::string detail;
  bool refused = false;
};

// Installs the files of a files entry in order, stopping at the first failure; files installed before
// it stay installed. cancel is read between chunks and between files; a cancelled download leaves its
// target untouched. onBytes receives the size of every chunk downloaded.
InstallResult InstallUpdate(const UpdateInstallation& setup, const std::string& files,
                            const std::function<void(std::size_t)>& onBytes, const std::atomic<bool>& cancel);

// Puts source in place of target (whose folder is created when missing), keeping target's previous
// version as target + ".bak". target keeps its old content until the new one is completely in place.
// executable: a new target is a program.
bool ReplaceWithBackup(const std::string& target, const std::string& source, bool executable,
                       std::string* error = nullptr);

}  // namespace ordwell
