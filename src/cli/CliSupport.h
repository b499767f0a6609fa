#pragma once
// What the commands of ordwell-cli share: exit statuses, messages on the console, the settings.
#include <string>

#include "core/app/EditorSettings.h"
#include "core/app/Prompter.h"

namespace ordwell::cli {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// Prints "ordwell-cli: MESSAGE" and the command's usage on standard error; returns kExitUsage.
int UsageError(const std::string& message, const char* usage);

// Message boxes become lines on standard error. Nobody is there to answer a question, so the
// answer is the one that changes nothing: No, or Cancel where that is offered.
class ConsolePrompter : public Prompter {
 public:
  PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                   const std::string& caption) override;
};

// A path given on the command line, relative to the current folder unless it is absolute.
std::string AbsolutePath(const std::string& path);

// The settings file beside the program, as the GUI reads it; QXPLocation defaults to the
// installation the GUI would use.
EditorSettings LoadProgramSettings();

}  // namespace ordwell::cli
