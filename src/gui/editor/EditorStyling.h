#pragma once
// The display scan applied to one editor control: the lines on screen are scanned and get their
// colours as Scintilla styles, the scan's help for the caret is kept, the hovered word gets its
// tooltip, and a declared name typed in another case is fixed after the paint.
#include <vector>

#include "core/editor/DisplayScan.h"

namespace ordwell::gui {

class EditorControl;

class EditorStyling {
 public:
  explicit EditorStyling(EditorControl& control) : control_(control) {}

  const ScanState& scan() const { return scan_; }
  ScanState& scan() { return scan_; }

  // Scans the lines on screen and applies the colours that changed; false when nothing was scanned.
  bool Restyle(bool completionActive);
  // The next Restyle applies every colour again (the text or the code model changed).
  void Invalidate() { styledStart_ = -1; }
  void ShowTooltip(int position, int x, int y);

 private:
  DisplayScanResult ScanRange(long first, long end, int firstLine, ScanState& state);

  EditorControl& control_;
  ScanState scan_;
  // The styles applied last, to skip repainting when nothing changed.
  long styledStart_ = -1;
  std::vector<CharLook> styled_;
  bool restyling_ = false;
};

}  // namespace ordwell::gui
