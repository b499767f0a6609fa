#include "gui/tools/ImageWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "gui/tools/CImagePreviewStatic.h"

namespace ordwell::gui {

ImageWindow::ImageWindow(QWidget* owner) : QWidget(owner, Qt::Window) {
  setObjectName("ImageWindow");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Image Preview");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  preview_ = new CImagePreviewStatic(this);
  layout->addWidget(preview_);
  resize(500, 500);
}

ImageWindow* ImageWindow::Open(const QString& path, QWidget* owner) {
  auto* window = new ImageWindow(owner);
  window->preview_->SetImage(path, false);
  // The client area takes the picture's size (the frame comes around it); an image that could not be
  // decoded leaves a small window, and one larger than the screen is cropped to it.
  QSize client = window->preview_->imageSize().expandedTo(QSize(20, 20));
  if (QScreen* screen = QGuiApplication::primaryScreen())
    client = client.boundedTo(screen->availableGeometry().size() - QSize(20, 40));
  window->resize(client);
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
  }
  window->show();
  return window;
}

}  // namespace ordwell::gui
