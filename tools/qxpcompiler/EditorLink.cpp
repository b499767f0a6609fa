#include "EditorLink.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "System.h"

namespace qxpc {
namespace {

constexpr std::size_t kMemorySize = 256;

// "-<instance>" when the editor runs as a named instance (only a short name of letters, digits, '-', '_').
std::string InstanceSuffix() {
  const char* value = std::getenv("QXPRO_EDITOR_INSTANCE");
  const std::string instance = value ? value : "";
  if (instance.empty() || instance.size() > 32) return {};
  for (const char c : instance)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return {};
  return "-" + instance;
}

// The installation folder: we are its Compiler/QXPCompiler.exe.
std::string InstallFolder() {
  std::string path = OwnExecutable();
  for (int up = 0; up < 2; ++up) path = path.substr(0, path.find_last_of("/\\"));
  return path + "/";
}

}  // namespace

EditorLink::EditorLink() : memory_(OpenEditorMemory(InstanceSuffix(), kMemorySize)) { Status(0); }

// The block stays: the editor reads the message after our notification, maybe after we have ended.
EditorLink::~EditorLink() = default;

void EditorLink::Status(int value) {
  if (memory_) std::memcpy(memory_, &value, sizeof value);
}

void EditorLink::Message(const std::string& text) {
  if (memory_) {
    const std::size_t length = std::min(text.size(), kMemorySize - 1);
    std::memcpy(memory_, text.data(), length);
    memory_[length] = '\0';
  }
  NotifyEditor(InstanceSuffix());
}

void WriteErrorReport(const std::string& source, const std::string& mainError, const std::string& detail) {
  const std::string text = "Ordwell stand-in compiler\r\nCompiling " + source + "\r\n" + mainError + "\r\n" +
                           (detail.empty() ? "" : detail + "\r\n") + "Compilation stopped at the first error.\r\n";
  if (!WriteNewFile(InstallFolder() + "TEMP/", "ErrorReport.txt", text))
    WriteNewFile(WorkingFolder() + "Qubrix Professional TEMP/", "ErrorReport.txt", text);
}

}  // namespace qxpc
