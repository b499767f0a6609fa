/*
 * Builds the names and paths shared with the compiler. The shared memory and the notification
 * address take the same instance suffix, so both always belong to the same editor instance.
 */
#include "core/build/CompilerContract.h"

#include <cctype>
#include <cstdlib>

#include "platform/Folders.h"
#include "platform/Notifications.h"
#include "platform/SharedMemory.h"

namespace ordwell {
namespace {

// Only a short name of letters, digits, '-' and '_' is taken: it becomes part of a path.
std::string InstanceSuffix() {
  const char* value = std::getenv(kInstanceVariable);
  const std::string instance = value ? value : "";
  // An unusable name counts as none: the plain names are used, without an error.
  if (instance.empty() || instance.size() > 32) return {};
  // The cast matters because isalnum is undefined for negative char values.
  for (const char c : instance)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return {};
  return "-" + instance;
}

}  // namespace

std::string CompilerMemoryName() { return platform::UserSharedMemoryName("QXPROEDITORMESSAGE") + InstanceSuffix(); }

std::string NotificationAddress(const std::string& tempFolder) {
  return platform::NotificationAddress("TQXPROEDITOR" + InstanceSuffix(), tempFolder);
}

std::vector<std::string> ErrorReportCandidates(const std::string& tempFolder, const std::string& installFolder) {
  std::vector<std::string> candidates;
  if (const std::string store = platform::VirtualStoreFolder(installFolder); !store.empty())
    candidates.push_back(store + "TEMP/" + kErrorReportName);
  candidates.push_back(tempFolder + "Qubrix Professional TEMP/" + kErrorReportName);
  // Added unconditionally and last: JudgeBuild falls back on the final element without checking
  // that it exists.
  candidates.push_back(installFolder + "TEMP/" + kErrorReportName);
  return candidates;
}

}  // namespace ordwell
