#pragma once
#include <QPointer>
#include <QWidget>

#include "core/app/Prompter.h"

namespace ordwell::gui {

inline constexpr const char* kProgramCaption = "Halcyte Editor";

// Message boxes, modal and owned by the main window once it exists.
class QtPrompter : public Prompter {
 public:
  void SetOwner(QWidget* owner) { owner_ = owner; }
  PromptAnswer Ask(const std::string& text, PromptIcon icon, PromptButtons buttons,
                   const std::string& caption) override;

 private:
  QPointer<QWidget> owner_;
};

}  // namespace ordwell::gui
