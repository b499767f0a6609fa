#pragma once
// The markers of one editor control: bookmarks, breakpoints with their line colour, the highlighted
// current line, and the invisible marks of regions hidden by hand.
namespace ordwell {
struct EditorSettings;
}

namespace ordwell::gui {

class EditorControl;

class EditorMarkers {
 public:
  explicit EditorMarkers(EditorControl& control) : control_(control) {}

  // Defines every marker; once, when the control is made.
  void Define();
  // The breakpoint glyph fits the font's line height.
  void ApplySettings();

  // Breakpoint markers of the caret's line; returns whether the line has a breakpoint now.
  bool ToggleBreakpointAtCaret();
  void RemoveAllBreakpoints();
  // Follows the caret when the settings ask for the current line to be highlighted.
  void UpdateCurrentLine(const EditorSettings* settings);
  // Highlights the caret's line whatever the settings say (Go To Line, a build error's line).
  void HighlightCaretLine();

 private:
  EditorControl& control_;
  int highlightedLine_ = -1;
};

}  // namespace ordwell::gui
