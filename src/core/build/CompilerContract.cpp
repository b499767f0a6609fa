#include "core/build/CompilerContract.h"

#include <cctype>
#include <cstdlib>

#include "platform/Folders.h"

namespace ordwell {
namespace {

// Only a short name of letters, digits, '-' and '_' is taken: it becomes part of a path.
std::string InstanceSuffix() {
  const char* value = std::getenv(kInstanceVariable);
  const std::string instance = value ? value : "";
  if (instance.empty() || instance.size() > 32) return {};
  for (const char c : instance)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return {};
  return "-" + instance;
}

}  // namespace

std::string CompilerMemoryName() {
  return "/QXPROEDITORMESSAGE-" + std::to_string(platform::UserId()) + InstanceSuffix();
}

std::string NotificationSocketPath(const std::string& tempFolder) {
  std::string folder = platform::RuntimeDirectory();
  if (folder.empty()) folder = tempFolder;
  return folder + "TQXPROEDITOR" + InstanceSuffix();
}

std::vector<std::string> ErrorReportCandidates(const std::string& tempFolder, const std::string& installFolder) {
  return {tempFolder + "Qubrix Professional TEMP/" + kErrorReportName, installFolder + "TEMP/" + kErrorReportName};
}

}  // namespace ordwell
