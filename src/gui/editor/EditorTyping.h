#pragma once
// What the keys do in one editor control beyond plain typing: the completion lists (after a
// period, a blank, Ctrl+Space) and Enter's block completion, indentation and line check.
#include <memory>
#include <string>
#include <vector>

class QKeyEvent;

namespace ordwell::gui {

class EditorControl;

class EditorTyping {
 public:
  explicit EditorTyping(EditorControl& control);
  ~EditorTyping();

  enum class KeyResult {
    Handled,     // the key did its work; the widget does not see it
    Enter,       // the widget breaks the line between BeforeEnter and AfterEnter
    PassThrough  // the widget handles the key
  };
  KeyResult KeyPressed(const QKeyEvent& event);
  void BeforeEnter();
  void AfterEnter();

  bool CompletionActive() const { return completionActive_; }

 private:
  bool OpenCompletionList(char key);
  bool CompleteWordsAtCaret();
  // Items are 8-bit; entered: the bytes before the caret that the chosen item replaces.
  bool ShowCompletionList(long entered, const std::vector<std::string>& items8);

  EditorControl& control_;
  bool completionActive_ = false;
  // Enter's plan between its two halves.
  struct PendingEnter;
  std::unique_ptr<PendingEnter> pendingEnter_;
};

}  // namespace ordwell::gui
