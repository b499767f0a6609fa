#pragma once
// A button showing a colour that drops down a palette of standard colours in ten columns, with one
// more entry that opens the full colour dialog.
#include <QToolButton>

#include "core/app/EditorSettings.h"

namespace ordwell::gui {

class ColourButton : public QToolButton {
  Q_OBJECT
 public:
  // moreText: the caption of the entry that opens the colour dialog ("Other...", "Customise...").
  explicit ColourButton(const QString& moreText, QWidget* parent = nullptr);

  // -1 when no colour is set; otherwise an RGB value with red in the low byte.
  int colour() const { return colour_; }
  void SetColour(int colour);

 Q_SIGNALS:
  // The user chose a colour (not emitted by SetColour).
  void colourChosen(int colour);

 private:
  void Choose(int colour);
  int colour_ = -1;
};

}  // namespace ordwell::gui
