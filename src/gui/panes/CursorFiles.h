#pragma once
// The two standard cursors that "Default Cursors" puts into a project, drawn here, and the writer
// of the cursor file format (a one-image icon directory of type 2 with the hot spot).
#include <QImage>
#include <QPoint>
#include <string>

namespace ordwell::gui {

QImage ArrowCursorImage();  // 32 x 32, hot spot at the tip (0, 0)
QImage WaitCursorImage();   // the arrow with an hourglass beside it

// The bytes of a cursor file holding the image (32 x 32, alpha kept) with its hot spot.
std::string CursorFileData(const QImage& image, QPoint hotSpot);
// Writes it, replacing a file of that name; false when it could not be written.
bool WriteCursorFile(const std::string& path, const QImage& image, QPoint hotSpot);

}  // namespace ordwell::gui
