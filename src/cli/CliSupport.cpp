/*
 * Gives console commands their error reports, unattended answers to prompts, absolute paths and
 * settings; messages go to standard error, which keeps them out of a command's standard output.
 */
#include "cli/CliSupport.h"

#include <cstdio>

#include "core/project/ProjectPaths.h"
#include "platform/Folders.h"

namespace ordwell::cli {

int UsageError(const std::string& message, const char* usage) {
  std::fprintf(stderr, "ordwell-cli: %s\nusage: ordwell-cli %s\n", message.c_str(), usage);
  return kExitUsage;
}

PromptAnswer ConsolePrompter::Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                                  const std::string& caption) {
  std::fprintf(stderr, "ordwell-cli: %s\n", text.c_str());
  // The answer depends on the buttons alone; icon and caption are dropped.
  switch (buttons) {
    case PromptButtons::Ok: return PromptAnswer::Ok;
    case PromptButtons::YesNo: return PromptAnswer::No;
    case PromptButtons::OkCancel:
    case PromptButtons::YesNoCancel: return PromptAnswer::Cancel;
  }
  // Reached only by a value outside the cases above.
  return PromptAnswer::Cancel;
}

std::string AbsolutePath(const std::string& path) {
  // The parts are joined without a separator, so the folder must end with one; ".." stays
  // unresolved.
  return IsAbsolutePath(path) ? path : platform::CurrentDirectory() + path;
}

EditorSettings LoadProgramSettings() {
  EditorSettings settings;
  LoadSettings(settings, platform::DataDirectory() + kSettingsFileName, platform::InstallDirectory());
  return settings;
}

}  // namespace ordwell::cli
