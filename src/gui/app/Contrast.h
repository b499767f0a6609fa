#pragma once
// How well colours and pictures stand out from a background, by the WCAG contrast ratio.
#include <QColor>

class QImage;

namespace ordwell::gui {

// WCAG relative luminance, 0 (black) to 1 (white).
double RelativeLuminance(const QColor& colour);
// WCAG contrast ratio of two opaque colours, 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);
// A picture stands out when enough of what it draws differs clearly (3:1, the WCAG ratio for
// graphics) from the background it is drawn on; a dark glyph on a dark toolbar does not.
bool StandsOut(const QImage& picture, const QColor& background);

}  // namespace ordwell::gui
