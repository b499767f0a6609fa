#include "gui/panes/CursorFiles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include "platform/Files.h"

namespace ordwell::gui {
namespace {

constexpr int kSize = 32;

void Put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, unsigned value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

QImage BlankCursor() {
  QImage image(kSize, kSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  return image;
}

void DrawArrow(QPainter& painter) {
  const QPolygon arrow({{0, 0}, {0, 17}, {4, 13}, {7, 20}, {10, 19}, {7, 12}, {12, 12}});
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawPolygon(arrow);
}

}  // namespace

QImage ArrowCursorImage() {
  QImage image = BlankCursor();
  QPainter painter(&image);
  DrawArrow(painter);
  return image;
}

QImage WaitCursorImage() {
  QImage image = BlankCursor();
  QPainter painter(&image);
  DrawArrow(painter);
  // The hourglass: two triangles between a top and a bottom bar, sand in the lower half.
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::white);
  painter.drawRect(QRect(13, 11, 11, 2));
  painter.drawRect(QRect(13, 26, 11, 2));
  painter.drawPolygon(QPolygon({{14, 13}, {23, 13}, {19, 19}, {23, 26}, {14, 26}, {18, 19}}));
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawPolygon(QPolygon({{18, 21}, {22, 26}, {15, 26}}));
  return image;
}

std::string CursorFileData(const QImage& source, QPoint hotSpot) {
  const QImage image = source.scaled(kSize, kSize).convertToFormat(QImage::Format_ARGB32);
  const unsigned colourBytes = kSize * kSize * 4;
  const unsigned maskRowBytes = kSize / 8;  // already a multiple of four
  const unsigned maskBytes = maskRowBytes * kSize;
  const unsigned imageBytes = 40 + colourBytes + maskBytes;
  std::string out;
  // Directory: reserved, type 2 (cursor), one image.
  Put16(out, 0);
  Put16(out, 2);
  Put16(out, 1);
  // Its entry: size, no palette, the hot spot, where the image lies.
  out += static_cast<char>(kSize);
  out += static_cast<char>(kSize);
  out += '\0';
  out += '\0';
  Put16(out, static_cast<unsigned>(hotSpot.x()));
  Put16(out, static_cast<unsigned>(hotSpot.y()));
  Put32(out, imageBytes);
  Put32(out, 22);
  // The bitmap header: the height counts the colour rows and the mask rows.
  Put32(out, 40);
  Put32(out, kSize);
  Put32(out, kSize * 2);
  Put16(out, 1);
  Put16(out, 32);
  Put32(out, 0);
  Put32(out, colourBytes + maskBytes);
  for (int i = 0; i < 4; ++i) Put32(out, 0);
  // Colour rows bottom-up, blue green red alpha.
  for (int y = kSize - 1; y >= 0; --y) {
    for (int x = 0; x < kSize; ++x) {
      const QRgb pixel = image.pixel(x, y);
      out += static_cast<char>(qBlue(pixel));
      out += static_cast<char>(qGreen(pixel));
      out += static_cast<char>(qRed(pixel));
      out += static_cast<char>(qAlpha(pixel));
    }
  }
  // Mask rows bottom-up: a set bit lets the screen show through.
  for (int y = kSize - 1; y >= 0; --y) {
    for (unsigned byte = 0; byte < maskRowBytes; ++byte) {
      unsigned bits = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = static_cast<int>(byte) * 8 + bit;
        if (qAlpha(image.pixel(x, y)) < 128) bits |= 0x80u >> bit;
      }
      out += static_cast<char>(bits);
    }
  }
  return out;
}

bool WriteCursorFile(const std::string& path, const QImage& image, QPoint hotSpot) {
  return platform::WriteFileAtomic(path, CursorFileData(image, hotSpot));
}

}  // namespace ordwell::gui
