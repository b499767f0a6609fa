#pragma once
// What one editor control puts into the window's status bar: the caret's line and column, overtype,
// the size of the selection, and the command help of the caret's line. The status bar is the
// window's: each goes out only when it changed, so a control that merely repaints beside the active
// one leaves it alone, and a control behind another tab says nothing.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "gui/editor/EditorServices.h"

namespace ordwell::gui {

class EditorControl;

class EditorStatus {
 public:
  explicit EditorStatus(EditorControl& control) : control_(control) {}

  // After the caret or the selection moved, or overtype was toggled.
  void ShowCaret();
  // The command help of the caret's line, after a scan found it.
  void ShowHelp(const QString& text);
  // Both again, whatever was shown last (when the control becomes the active one).
  void Refresh(const QString& help);

 private:
  // Characters and lines of the selection; counted again only when the selection moved.
  void CountSelection(CaretStatus& caret);

  EditorControl& control_;
  QString helpShown_;
  std::optional<CaretStatus> caretShown_;
  std::vector<std::pair<long, long>> selectionCounted_;  // the ranges the counts below are of
  int selectedCharacters_ = 0;
  int selectedLines_ = 0;
};

}  // namespace ordwell::gui
