#pragma once
// The "Image Preview" window: one image at its natural size in a window of its own, which frees
// itself when closed.
#include <QWidget>

namespace ordwell::gui {

class CImagePreviewStatic;

class ImageWindow : public QWidget {
  Q_OBJECT
 public:
  // Opens a window showing the image, sized to it and centred on the screen; it is freed when
  // closed or when its owner goes.
  static ImageWindow* Open(const QString& path, QWidget* owner);

  CImagePreviewStatic& preview() const { return *preview_; }

 private:
  explicit ImageWindow(QWidget* owner);
  CImagePreviewStatic* preview_;
};

}  // namespace ordwell::gui
