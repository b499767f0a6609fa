#pragma once
// An image on white: drawn centred when it fits, otherwise stretched to the control (when asked)
// or cropped at the top-left corner.
#include <QImage>
#include <QRect>
#include <QWidget>

namespace ordwell::gui {

class CImagePreviewStatic : public QWidget {
  Q_OBJECT
 public:
  explicit CImagePreviewStatic(QWidget* parent = nullptr);

  // An empty path clears the control; the path already shown is not read again. An image that
  // cannot be decoded leaves the control blank with its path kept and a size of 0 x 0.
  void SetImage(const QString& path, bool stretch);
  const QString& path() const { return path_; }
  QSize imageSize() const { return image_.size(); }
  bool isEmpty() const { return empty_; }
  // Where the image is drawn in a control of the given size (empty when there is nothing to draw).
  QRect TargetRect(const QSize& control) const;
  // How many times an image file was read (the same path twice reads once).
  int loads() const { return loads_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString path_;
  QImage image_;
  bool empty_ = true;
  bool stretch_ = false;
  int loads_ = 0;
};

}  // namespace ordwell::gui
