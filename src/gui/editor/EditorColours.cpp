#include "gui/editor/EditorColours.h"

#include <algorithm>

#include "core/app/EditorSettings.h"
#include "gui/app/Contrast.h"

namespace ordwell::gui {
namespace {

QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(RedOf(c)), static_cast<int>(GreenOf(c)), static_cast<int>(BlueOf(c)));
}

std::array<Colour, 10> ColoursOf(const EditorSettings& s) {
  return {s.ColourStandardText, s.ColourKeyword, s.ColourFunction, s.ColourType,   s.ColourVariable,
          s.ColourConstant,     s.ColourSymbol,  s.ColourComment,  s.ColourString, s.ColourBackground};
}

// Text classes in the order of TextClass, then the background.
constexpr std::array<Colour, 10> kDarkSet = {
    MakeColour(212, 212, 212), MakeColour(110, 170, 240), MakeColour(220, 200, 130), MakeColour(90, 205, 185),
    MakeColour(200, 215, 235), MakeColour(185, 160, 240), MakeColour(230, 150, 120), MakeColour(120, 185, 105),
    MakeColour(225, 165, 120), MakeColour(30, 30, 30)};

QColor Mix(const QColor& from, const QColor& to, double share) {
  const auto channel = [share](int a, int b) { return static_cast<int>(a + (b - a) * share + 0.5); };
  return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

// The marker's hue moved towards white on a light editor (black on a dark one) until every text
// colour drawn on it is readable; a user's colours that no tint can serve end at white or black.
QColor MarkerBackground(const QColor& hue, const EditorColours& colours) {
  const bool light = RelativeLuminance(colours.background) > 0.18;
  const QColor target = light ? QColor(255, 255, 255) : QColor(0, 0, 0);
  constexpr int kSteps = 20;
  for (int step = 0; step <= kSteps; ++step) {
    const QColor candidate = Mix(hue, target, static_cast<double>(step) / kSteps);
    const bool readable = std::all_of(colours.text.begin(), colours.text.end(), [&](const QColor& text) {
      return ContrastRatio(text, candidate) >= kMinimumTextContrast;
    });
    if (readable) return candidate;
  }
  return target;
}

}  // namespace

bool IsDarkLook(const QPalette& palette) { return palette.color(QPalette::Base).lightness() < 128; }

EditorColours EditorColoursFor(const EditorSettings& settings, const QPalette& look) {
  std::array<Colour, 10> chosen = ColoursOf(settings);
  // The user's own colours win in every look.
  if (IsDarkLook(look) && chosen == ColoursOf(DefaultSettings(""))) chosen = kDarkSet;
  EditorColours colours;
  for (int c = 0; c < kTextClassCount - 1; ++c)
    colours.text[static_cast<std::size_t>(c)] = ToQColor(chosen[static_cast<std::size_t>(c)]);
  // Plain text on a marked line keeps the plain text colour rather than turning white, which
  // vanishes on a light marker.
  colours.text[static_cast<std::size_t>(TextClass::OnMarker)] =
      colours.text[static_cast<std::size_t>(TextClass::Standard)];
  colours.background = ToQColor(chosen[9]);
  const bool dark = RelativeLuminance(colours.background) <= 0.18;
  colours.breakpointLine = MarkerBackground(dark ? QColor(110, 20, 20) : QColor(127, 0, 0), colours);
  colours.currentLine = MarkerBackground(dark ? QColor(60, 72, 100) : QColor(211, 211, 211), colours);
  colours.margin = dark ? colours.background.lighter(140) : QColor(240, 240, 240);
  colours.marginText = dark ? QColor(150, 150, 150) : QColor(100, 100, 100);
  return colours;
}

}  // namespace ordwell::gui
