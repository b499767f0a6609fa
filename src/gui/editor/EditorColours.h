#pragma once
// The colours the editor draws with in the current look: the settings' colours, or a dark set in a
// dark look while the user has kept the default colours; and backgrounds for marked lines on which
// every text colour stays readable (WCAG AA, 4.5:1).
#include <QColor>
#include <QPalette>
#include <array>

#include "core/editor/DisplayScan.h"

namespace ordwell {
struct EditorSettings;
}

namespace ordwell::gui {

struct EditorColours {
  std::array<QColor, kTextClassCount> text;  // by text class; OnMarker is the text of marked lines
  QColor background;
  QColor breakpointLine;  // background of a line with a breakpoint
  QColor currentLine;     // background of the line jumped to
  QColor margin;          // line numbers and folding
  QColor marginText;
};

// The contrast ratio that text must keep on any background the editor puts it on.
inline constexpr double kMinimumTextContrast = 4.5;

bool IsDarkLook(const QPalette& palette);
EditorColours EditorColoursFor(const EditorSettings& settings, const QPalette& look);

}  // namespace ordwell::gui
