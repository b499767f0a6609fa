/*
 * Keeps one colour as an int, with -1 for none, and shows it as a small swatch or as the word
 * "Automatic". The palette cells and the colour dialog both end in Choose, which updates the
 * button and then emits colourChosen. SetColour does the update alone, so code can load a value
 * without it looking like a user's edit.
 */
#include "gui/options/ColourButton.h"

#include <QColorDialog>
#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QWidgetAction>

namespace ordwell::gui {
namespace {

// Meant for values of 0 and above; the callers here test for a negative colour first.
QColor ToQColor(int colour) {
  return QColor(RedOf(static_cast<Colour>(colour)), GreenOf(static_cast<Colour>(colour)),
                BlueOf(static_cast<Colour>(colour)));
}

int FromQColor(const QColor& colour) {
  return static_cast<int>(MakeColour(colour.red(), colour.green(), colour.blue()));
}

// Four rows of ten: greys, full colours, light tints, dark shades.
const char* const kPalette[] = {
    "#000000", "#1c1c1c", "#383838", "#555555", "#717171", "#8e8e8e", "#aaaaaa", "#c6c6c6", "#e3e3e3", "#ffffff",
    "#ff0000", "#ff8000", "#ffff00", "#80ff00", "#00ff00", "#00ff80", "#00ffff", "#0080ff", "#0000ff", "#8000ff",
    "#ff8080", "#ffc080", "#ffff80", "#c0ff80", "#80ff80", "#80ffc0", "#80ffff", "#80c0ff", "#8080ff", "#c080ff",
    "#800000", "#804000", "#808000", "#408000", "#008000", "#008040", "#008080", "#004080", "#000080", "#400080",
};

QIcon Swatch(const QColor& colour, int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(colour);
  QPainter painter(&pixmap);
  painter.setPen(Qt::gray);
  // A one-pixel outline reaches one pixel past the given width and height, so a 14-pixel swatch
  // needs 13 to keep its right and bottom edges visible.
  painter.drawRect(0, 0, size - 1, size - 1);
  return QIcon(pixmap);
}

}  // namespace

ColourButton::ColourButton(const QString& moreText, QWidget* parent) : QToolButton(parent) {
  setPopupMode(QToolButton::InstantPopup);
  setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  setIconSize(QSize(32, 14));
  setMinimumWidth(80);
  auto* menu = new QMenu(this);
  auto* grid = new QWidget(menu);
  auto* layout = new QGridLayout(grid);
  layout->setSpacing(2);
  layout->setContentsMargins(4, 4, 4, 4);
  int index = 0;
  for (const char* name : kPalette) {
    auto* cell = new QToolButton(grid);
    cell->setAutoRaise(true);
    cell->setIcon(Swatch(QColor(name), 14));
    cell->setToolTip(name);
    // A click on a widget embedded in a menu does not close the menu, so the cell does it by hand.
    connect(cell, &QToolButton::clicked, this, [this, menu, colour = QColor(name)] {
      menu->close();
      Choose(FromQColor(colour));
    });
    // Ten cells to a row: index 23 lands in row 2, column 3.
    layout->addWidget(cell, index / 10, index % 10);
    ++index;
  }
  auto* gridAction = new QWidgetAction(menu);
  gridAction->setDefaultWidget(grid);
  menu->addAction(gridAction);
  menu->addSeparator();
  connect(menu->addAction(moreText), &QAction::triggered, this, [this] {
    const QColor chosen = QColorDialog::getColor(colour_ < 0 ? QColor(Qt::white) : ToQColor(colour_), this);
    // The dialog returns an invalid colour when it is cancelled, and the old one then stays.
    if (chosen.isValid()) Choose(FromQColor(chosen));
  });
  setMenu(menu);
  SetColour(-1);
}

void ColourButton::SetColour(int colour) {
  colour_ = colour;
  setIcon(colour < 0 ? QIcon() : Swatch(ToQColor(colour), 14));
  setText(colour < 0 ? "Automatic" : QString());
}

void ColourButton::Choose(int colour) {
  SetColour(colour);
  Q_EMIT colourChosen(colour);
}

}  // namespace ordwell::gui
