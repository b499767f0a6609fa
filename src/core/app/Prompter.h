#pragma once
// A modal message box. Every message the user sees goes through this, with its exact text; the
// GUI shows a QMessageBox, the command-line tool prints, tests record and answer.
#include <string>

namespace ordwell {

enum class PromptIcon { None, Information, Warning, Error, Question };
enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class Prompter {
 public:
  virtual ~Prompter() = default;
  // text and caption are UTF-8; an empty caption means the program's own.
  virtual PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                           const std::string& caption = {}) = 0;

  void Tell(const std::string& text, PromptIcon icon, const std::string& caption = {}) {
    Ask(text, icon, PromptButtons::Ok, caption);
  }
};

}  // namespace ordwell
