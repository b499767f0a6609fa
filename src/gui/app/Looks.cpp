/*
 * Switches the whole application between named looks, each a Qt style plus a palette built from
 * four colours. ApplyLook finds the look by id, installs its style inside a proxy that adjusts
 * tabs and pane buttons, then sets the palette. The list of names and the table of styles are
 * separate and joined only by id, so a new look needs an entry in both.
 */
#include "gui/app/Looks.h"

#include <QApplication>
#include <QPalette>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>

#include "gui/app/Icons.h"

namespace ordwell::gui {
namespace {

// The few colours a look specifies; PaletteOf derives the remaining roles from them.
struct LookStyle {
  int id;
  // A key for QStyleFactory. If it cannot create that style, the current style stays and only the
  // palette changes.
  const char* style;
  QColor window;  // frame, toolbars, panes
  QColor base;    // lists and text fields
  QColor text;
  QColor highlight;
};

// Light looks keep dark text; the dark looks (Obsidian, Carbon) turn the palette around.
const LookStyle kLookStyles[] = {
    {32826, "Windows", QColor(212, 208, 200), QColor(255, 255, 255), QColor(0, 0, 0), QColor(10, 36, 106)},
    {32827, "Windows", QColor(236, 233, 216), QColor(255, 255, 255), QColor(0, 0, 0), QColor(49, 106, 197)},
    {32828, "Fusion", QColor(219, 232, 250), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 204, 102)},
    {32829, "Windows", QColor(236, 233, 216), QColor(255, 255, 255), QColor(0, 0, 0), QColor(49, 106, 197)},
    {32830, "Fusion", QColor(238, 238, 229), QColor(255, 255, 255), QColor(0, 0, 0), QColor(51, 153, 255)},
    {32831, "Fusion", QColor(213, 228, 242), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 213, 122)},
    {32832, "Fusion", QColor(191, 219, 255), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 213, 122)},
    {32833, "Fusion", QColor(83, 83, 83), QColor(45, 45, 45), QColor(230, 230, 230), QColor(255, 176, 60)},
    {32834, "Fusion", QColor(208, 212, 221), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 213, 122)},
    {32835, "Fusion", QColor(233, 236, 238), QColor(255, 255, 255), QColor(0, 0, 0), QColor(51, 153, 255)},
    {32836, "Fusion", QColor(191, 219, 255), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 213, 122)},
    {32837, "Fusion", QColor(58, 58, 58), QColor(32, 32, 32), QColor(225, 225, 225), QColor(75, 110, 175)},
    {33163, "Fusion", QColor(223, 233, 245), QColor(255, 255, 255), QColor(0, 0, 0), QColor(153, 201, 239)},
    {33164, "Fusion", QColor(233, 237, 241), QColor(255, 255, 255), QColor(0, 0, 0), QColor(252, 218, 126)},
    {33165, "Fusion", QColor(188, 199, 216), QColor(255, 255, 255), QColor(0, 0, 0), QColor(51, 153, 255)},
};

// Pane and document tabs show their whole caption ("Solution Explorer", not "Solution Exp..."); a
// tab bar too narrow for them scrolls instead. The panes' float and close buttons take the program's
// drawings, inked in the look's text colour: the styles' own are black and vanish on a dark look.
class LookStyleProxy : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    if (hint == SH_TabBar_ElideMode) return Qt::ElideNone;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
  // Covers docked panes and floating title bars alike. The icons come from LookIcon, so a theme
  // icon that stands out is used before the program's drawing.
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    switch (which) {
      case SP_TitleBarCloseButton:
      case SP_DockWidgetCloseButton: return LookIcon(Icon::PaneClose);
      case SP_TitleBarNormalButton: return LookIcon(Icon::PaneFloat);
      default: return QProxyStyle::standardIcon(which, option, widget);
    }
  }
};

QPalette PaletteOf(const LookStyle& look) {
  QPalette palette;
  // Decided from the window colour alone, by HSL lightness, the mean of the largest and smallest
  // channel: 83, 83, 83 gives 83 and is dark, 188, 199, 216 gives 202 and is light.
  const bool dark = look.window.lightness() < 128;
  const QColor button = look.window;
  palette.setColor(QPalette::Window, look.window);
  palette.setColor(QPalette::WindowText, look.text);
  palette.setColor(QPalette::Base, look.base);
  // Alternate rows shift slightly towards the text colour: a base of 32 rises to about 38 on a
  // dark look, and 255 falls to about 245 on a light one.
  palette.setColor(QPalette::AlternateBase, dark ? look.base.lighter(120) : look.base.darker(104));
  palette.setColor(QPalette::Text, look.text);
  palette.setColor(QPalette::Button, button);
  palette.setColor(QPalette::ButtonText, look.text);
  palette.setColor(QPalette::Highlight, look.highlight);
  // Selected text is black or white according to the highlight: 51, 153, 255 has lightness 153 and
  // takes black, while 75, 110, 175 has 125 and takes white.
  palette.setColor(QPalette::HighlightedText,
                   look.highlight.lightness() > 150 ? QColor(0, 0, 0) : QColor(255, 255, 255));
  palette.setColor(QPalette::ToolTipBase, dark ? QColor(60, 60, 60) : QColor(255, 255, 225));
  palette.setColor(QPalette::ToolTipText, look.text);
  palette.setColor(QPalette::PlaceholderText, dark ? QColor(150, 150, 150) : QColor(120, 120, 120));
  // The calls above without a group set the role for all groups, so the disabled colours must
  // follow them or be overwritten.
  palette.setColor(QPalette::Disabled, QPalette::Text, dark ? QColor(120, 120, 120) : QColor(150, 150, 150));
  // LookIconEngine also inks disabled drawings with this colour.
  palette.setColor(QPalette::Disabled, QPalette::WindowText, dark ? QColor(120, 120, 120) : QColor(150, 150, 150));
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, dark ? QColor(120, 120, 120) : QColor(150, 150, 150));
  // The bevel shades follow the button colour, so a tinted window colour carries through to frames
  // and edges.
  palette.setColor(QPalette::Light, button.lighter(150));
  palette.setColor(QPalette::Midlight, button.lighter(115));
  palette.setColor(QPalette::Mid, button.darker(130));
  palette.setColor(QPalette::Dark, button.darker(160));
  palette.setColor(QPalette::Shadow, QColor(0, 0, 0));
  return palette;
}

}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. An
// id listed here but absent from kLookStyles would make ApplyLook do nothing.
const std::vector<Look>& Looks() {
  static const std::vector<Look> looks = {
      {32826, "Office 2000"},
      {32827, "Office XP"},
      {32828, "Office 2003"},
      {32829, "Windows XP"},
      {32830, "Visual Studio 2005"},
      {32831, "Office 2007 (Aqua)"},
      {32832, "Office 2007 (Luna)"},
      {32833, "Office 2007 (Obsidian)"},
      {32834, "Office 2007 (Silver)"},
      {32835, "Visual Studio 2008"},
      {32836, "Office 2007 (Custom)"},
      {32837, "Carbon"},
      {33163, "Scenic"},
      {33164, "Office 2010"},
      {33165, "Visual Studio 2010"},
  };
  return looks;
}

// An unknown id changes neither style nor palette.
void ApplyLook(int id, int customColour) {
  for (const LookStyle& look : kLookStyles) {
    if (look.id != id) continue;
    // The style comes before the palette because changing the style can reset the application's
    // palette. The proxy owns the created style, and QApplication owns the proxy.
    if (QStyle* style = QStyleFactory::create(look.style)) QApplication::setStyle(new LookStyleProxy(style));
    // A copy, so the tint never reaches the table and a later call starts from the original
    // colours.
    LookStyle tinted = look;
    // The colour holds red in its lowest byte: 0xFF8040 gives red 64, green 128, blue 255. A
    // negative value means no tint, and the look then has the same colours as 32832. Other looks
    // ignore the value.
    if (id == 32836 && customColour >= 0)
      tinted.window = QColor(customColour & 0xFF, (customColour >> 8) & 0xFF, (customColour >> 16) & 0xFF);
    QApplication::setPalette(PaletteOf(tinted));
    return;
  }
}

}  // namespace ordwell::gui
