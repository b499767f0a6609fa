/*
 * Gives each marker number its look in the widget and puts the breakpoint and current-line markers
 * on lines. A breakpoint is stored only as two markers in the widget, a glyph and a line colour,
 * so both must be added and removed together. Define leaves the breakpoint glyph out, because its
 * size depends on the font; ApplySettings must run before that glyph can show, and again when the
 * line height or the margin width changes.
 */
#include "gui/editor/EditorMarkers.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "core/app/EditorSettings.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {

void EditorMarkers::Define() {
  // Every marker is defined through the widget's own call: its marker calls refuse a marker that
  // was defined behind its back.
  const auto define = [this](int number, QsciScintilla::MarkerSymbol symbol, const QColor& back, const QColor& fore) {
    control_.markerDefine(symbol, number);
    control_.setMarkerBackgroundColor(back, number);
    control_.setMarkerForegroundColor(fore, number);
  };
  define(EditorControl::BookmarkMarker, QsciScintilla::Bookmark, QColor(60, 110, 220), QColor(30, 60, 140));
  define(EditorControl::BreakpointLineColour, QsciScintilla::Background, QColor(127, 0, 0), QColor(255, 255, 255));
  define(EditorControl::CurrentLineColour, QsciScintilla::Background, QColor(211, 211, 211), QColor(255, 255, 255));
  control_.markerDefine(QsciScintilla::Invisible, EditorControl::ManualRegionMarker);
  using S = QsciScintillaBase;
  const std::pair<int, QsciScintilla::MarkerSymbol> folders[] = {
      {S::SC_MARKNUM_FOLDEROPEN, QsciScintilla::BoxedMinus},
      {S::SC_MARKNUM_FOLDER, QsciScintilla::BoxedPlus},
      {S::SC_MARKNUM_FOLDERSUB, QsciScintilla::VerticalLine},
      {S::SC_MARKNUM_FOLDERTAIL, QsciScintilla::BottomLeftCorner},
      {S::SC_MARKNUM_FOLDEREND, QsciScintilla::BoxedPlusConnected},
      {S::SC_MARKNUM_FOLDEROPENMID, QsciScintilla::BoxedMinusConnected},
      {S::SC_MARKNUM_FOLDERMIDTAIL, QsciScintilla::LeftSideSplitter},
  };
  // Scintilla draws the lines and box outlines of these symbols in the background colour and fills
  // the boxes with the foreground colour, so this gives grey lines and white boxes.
  for (const auto& [number, symbol] : folders) define(number, symbol, QColor(128, 128, 128), QColor(255, 255, 255));
}

void EditorMarkers::ApplySettings() {
  // The breakpoint glyph: a filled circle in the marker cell shrunk by one pixel on each side.
  const int cell = std::max(8, control_.LineHeight());
  const int width = control_.marginWidth(EditorControl::MarkerMargin);
  QImage glyph(std::max(width, cell), cell, QImage::Format_RGBA8888);
  glyph.fill(Qt::transparent);
  {
    // The block ends the painter before the image is handed to the widget. With a line height of
    // 16 and a margin of 20, side is 14 and the circle starts at x = 3, y = 1.
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(127, 0, 0));
    painter.setBrush(QColor(127, 0, 0));
    const int side = cell - 2;
    painter.drawEllipse(QRectF((glyph.width() - side) / 2.0, 1, side - 1, side - 1));
  }
  control_.markerDefine(glyph, EditorControl::BreakpointMarker);
}

bool EditorMarkers::ToggleBreakpointAtCaret() {
  const int line = control_.CaretLine();
  // The glyph alone decides whether the line has a breakpoint; the line colour just follows it.
  if (control_.HasMarker(line, EditorControl::BreakpointMarker)) {
    control_.DeleteMarker(line, EditorControl::BreakpointMarker);
    control_.DeleteMarker(line, EditorControl::BreakpointLineColour);
    return false;
  }
  control_.AddMarker(line, EditorControl::BreakpointMarker);
  control_.AddMarker(line, EditorControl::BreakpointLineColour);
  return true;
}

void EditorMarkers::RemoveAllBreakpoints() {
  control_.DeleteAllMarkers(EditorControl::BreakpointMarker);
  control_.DeleteAllMarkers(EditorControl::BreakpointLineColour);
}

void EditorMarkers::UpdateCurrentLine(const EditorSettings* settings) {
  const int line = control_.CaretLine();
  // Null settings count as highlighting switched off. A highlight set by HighlightCaretLine then
  // stays while the caret moves within its line and goes once the caret reaches another.
  if (settings && settings->HighlightCurrentLine) {
    if (highlightedLine_ == line) return;
    HighlightCaretLine();
  } else if (highlightedLine_ != -1 && highlightedLine_ != line) {
    control_.DeleteAllMarkers(EditorControl::CurrentLineColour);
    highlightedLine_ = -1;
  }
}

void EditorMarkers::HighlightCaretLine() {
  const int line = control_.CaretLine();
  // Clears the whole text, not just highlightedLine_: markers move with their lines when text is
  // edited, the remembered number does not.
  control_.DeleteAllMarkers(EditorControl::CurrentLineColour);
  control_.AddMarker(line, EditorControl::CurrentLineColour);
  highlightedLine_ = line;
}

}  // namespace ordwell::gui
