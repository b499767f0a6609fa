/*
 * Loads one image at a time and paints it over a white background. SetImage decodes the file and
 * asks for a repaint; paintEvent then takes the place from TargetRect, which works from the
 * control's current size, so a resize needs no new read.
 */
#include "gui/tools/CImagePreviewStatic.h"

#include <QImageReader>
#include <QPainter>

namespace ordwell::gui {

CImagePreviewStatic::CImagePreviewStatic(QWidget* parent) : QWidget(parent) { setObjectName("imagePreview"); }

void CImagePreviewStatic::SetImage(const QString& path, bool stretch) {
  if (path.isEmpty()) {
    image_ = QImage();
    empty_ = true;
    path_.clear();
    update();
    return;
  }
  if (path == path_) return;
  path_ = path;
  QImageReader reader(path);
  reader.setAutoTransform(true);
  image_ = reader.read();  // a null image when it cannot be decoded
  ++loads_;
  stretch_ = stretch;
  empty_ = false;
  update();
}

QRect CImagePreviewStatic::TargetRect(const QSize& control) const {
  if (empty_ || image_.isNull()) return {};
  const int w = image_.width();
  const int h = image_.height();
  // Both sides must be smaller to centre: 100 x 80 in a 300 x 200 control lands at (100, 60),
  // while 400 x 50 is stretched or cropped.
  if (w < control.width() && h < control.height())
    return QRect((control.width() - w) / 2, (control.height() - h) / 2, w, h);
  if (stretch_) return QRect(QPoint(0, 0), control);
  return QRect(0, 0, w, h);  // cropped by the control
}

void CImagePreviewStatic::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRect target = TargetRect(size());
  if (target.isEmpty()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image_);
}

}  // namespace ordwell::gui
