/*
 * Measures contrast by linearising colour channels, weighting them into a luminance and comparing
 * two luminances. The picture test blends each pixel over the background first, then applies the
 * same ratio to it. Nothing is kept between calls.
 */
#include "gui/app/Contrast.h"

#include <QImage>
#include <cmath>

namespace ordwell::gui {
namespace {

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(const QColor& colour) {
  return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool StandsOut(const QImage& picture, const QColor& background) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  double drawn = 0;
  double distinct = 0;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const double alpha = qAlpha(line[x]) / 255.0;
      // Alpha values up to 25 of 255 are skipped, so almost invisible edge pixels count neither
      // for nor against the picture.
      if (alpha < 0.1) continue;
      // The pixel as it shows over the background.
      const auto over = [&](int channel, int back) { return static_cast<int>(alpha * channel + (1 - alpha) * back); };
      const QColor shown(over(qRed(line[x]), background.red()), over(qGreen(line[x]), background.green()),
                         over(qBlue(line[x]), background.blue()));
      // Pixels weigh by their opacity: of 50 opaque ones, 12 clear ones suffice and 9 do not. A
      // fully transparent picture leaves this at 0 and fails.
      drawn += alpha;
      if (ContrastRatio(shown, background) >= 3.0) distinct += alpha;
    }
  }
  // An outline is a small share of an icon's pixels, and it is enough.
  return drawn > 0 && distinct >= 0.2 * drawn;
}

}  // namespace ordwell::gui
