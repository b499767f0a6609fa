/*
 * Adds four labels to the status bar and fills them from two separate sources: ShowCaret writes
 * caret, selection and typing mode, ShowEncoding writes the encoding. Clear empties all four, so
 * after it both must be called again to fill every pane.
 */
#include "gui/frame/StatusPanes.h"

#include <QLabel>
#include <QStatusBar>

namespace ordwell::gui {

StatusPanes::StatusPanes(QStatusBar& bar) : QObject(&bar) {
  // Each pane is as wide as its widest text, so the panes beside it do not move while typing.
  caret_ = AddPane(bar, "caretPosition", "Ln 100000, Col 1000", "Line and column of the caret");
  selection_ = AddPane(bar, "selection", "Sel 1000000, 100000 lines", "Characters and lines selected");
  typingMode_ = AddPane(bar, "typingMode", "OVR", "INS: typing inserts; OVR: typing overwrites (Insert key)");
  encoding_ = AddPane(bar, "encoding", "Windows-1252", QString());
}

QLabel* StatusPanes::AddPane(QStatusBar& bar, const char* name, const QString& widest, const QString& tooltip) {
  auto* pane = new QLabel(&bar);
  pane->setObjectName(name);
  pane->setAlignment(Qt::AlignCenter);
  // This is only a minimum: a longer text can still widen the pane.
  pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(widest) + 10);
  pane->setToolTip(tooltip);
  bar.addPermanentWidget(pane);
  return pane;
}

void StatusPanes::ShowCaret(const CaretStatus& caret) {
  // A line of zero or less means there is no caret to report, and it empties the encoding pane
  // too.
  if (caret.line <= 0) {
    Clear();
    return;
  }
  caret_->setText(QString("Ln %1, Col %2").arg(caret.line).arg(caret.column));
  // Twelve characters on one line show "Sel 12"; 340 characters over 5 lines show "Sel 340, 5
  // lines"; no selection leaves the pane blank.
  if (caret.selectedCharacters == 0)
    selection_->clear();
  else if (caret.selectedLines > 1)
    selection_->setText(QString("Sel %1, %2 lines").arg(caret.selectedCharacters).arg(caret.selectedLines));
  else
    selection_->setText(QString("Sel %1").arg(caret.selectedCharacters));
  typingMode_->setText(caret.overtype ? "OVR" : "INS");
}

void StatusPanes::ShowEncoding(const QString& readAs) {
  static const QString saved = "Windows-1252";
  encoding_->setText(readAs);
  encoding_->setToolTip(readAs == saved ? "Saved as Windows-1252 text with CR LF line ends"
                                        : "Read as " + readAs + "; saved as Windows-1252 text with CR LF line ends");
}

void StatusPanes::Clear() {
  for (QLabel* pane : {caret_, selection_, typingMode_, encoding_}) pane->clear();
  // Only this tooltip depends on the document; those of the other panes are fixed texts and stay.
  encoding_->setToolTip(QString());
}

QString StatusPanes::caretText() const { return caret_->text(); }
QString StatusPanes::selectionText() const { return selection_->text(); }
QString StatusPanes::typingModeText() const { return typingMode_->text(); }
QString StatusPanes::encodingText() const { return encoding_->text(); }

}  // namespace ordwell::gui
