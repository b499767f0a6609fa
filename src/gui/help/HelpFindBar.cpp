/*
 * Searches the page it was given by moving that page's text cursor, so the selection is both the
 * shown match and the starting point of the next search. Buttons, Enter and typing all end in
 * Find. The bar starts hidden, and closing it gives the focus back to the page.
 */
#include "gui/help/HelpFindBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

namespace ordwell::gui {

HelpFindBar::HelpFindBar(QTextBrowser& page, QWidget* parent) : QWidget(parent), page_(page) {
  setObjectName("helpFindBar");
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 2, 4, 2);
  layout->addWidget(new QLabel("Find:", this));
  text_ = new QLineEdit(this);
  text_->setObjectName("findText");
  text_->setClearButtonEnabled(true);
  layout->addWidget(text_, 1);
  auto* next = new QPushButton("&Next", this);
  auto* previous = new QPushButton("&Previous", this);
  matchCase_ = new QCheckBox("Match &case", this);
  result_ = new QLabel(this);
  auto* close = new QToolButton(this);
  close->setText("x");
  close->setToolTip("Close (Escape)");
  close->setAutoRaise(true);
  for (QWidget* widget :
       {static_cast<QWidget*>(next), static_cast<QWidget*>(previous), static_cast<QWidget*>(matchCase_),
        static_cast<QWidget*>(result_), static_cast<QWidget*>(close)})
    layout->addWidget(widget);
  connect(next, &QPushButton::clicked, this, [this] { Find(false); });
  connect(previous, &QPushButton::clicked, this, [this] { Find(true); });
  connect(close, &QToolButton::clicked, this, [this] {
    hide();
    page_.setFocus();
  });
  // Typing finds from where the last match began, so that the match grows with the text.
  connect(text_, &QLineEdit::textEdited, this, [this] {
    // With "ab" found at 10 to 12, typing "c" searches again from 10, so "abc" at the same place
    // is found. From 12 it would be passed over.
    QTextCursor cursor = page_.textCursor();
    cursor.setPosition(cursor.selectionStart());
    page_.setTextCursor(cursor);
    Find(false);
  });
  hide();
}

void HelpFindBar::Open() {
  const QString selected = page_.textCursor().selectedText();
  // A selection across paragraphs is not taken over, as the field holds a single line; the
  // previous search text then stays.
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) text_->setText(selected);
  show();
  text_->setFocus();
  text_->selectAll();
}

// Tries from the cursor first, then once more from the far end. An empty text returns false
// without a message, since nothing was looked for.
bool HelpFindBar::Find(bool backward) {
  const QString text = text_->text();
  result_->clear();
  if (text.isEmpty()) return false;
  QTextDocument::FindFlags flags;
  if (backward) flags |= QTextDocument::FindBackward;
  if (matchCase_->isChecked()) flags |= QTextDocument::FindCaseSensitively;
  if (page_.find(text, flags)) return true;
  // Wrap around: start again from the other end of the page.
  const QTextCursor before = page_.textCursor();
  // The cursor is saved because the second try has to move it; if that fails too, the reader's
  // place and selection come back.
  QTextCursor edge = before;
  edge.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
  page_.setTextCursor(edge);
  if (page_.find(text, flags)) return true;
  page_.setTextCursor(before);
  result_->setText("Not found");
  return false;
}

// Receives the keys the text field leaves unhandled. Enter on the keypad and Return act alike, and
// Shift turns the search backward.
void HelpFindBar::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      hide();
      page_.setFocus();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: Find(event->modifiers() & Qt::ShiftModifier); return;
    default: QWidget::keyPressEvent(event);
  }
}

}  // namespace ordwell::gui
