/*
 * Fills a list with the snippet names of one mode and turns the pick into a request. Key presses
 * pass through the filter before the list sees them, and a choosing key or a double click leads to
 * Choose, which emits the request and then closes. Closing also deletes the window, so a pointer
 * kept elsewhere must be able to notice that.
 */
#include "gui/editor/SnippetWnd.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

namespace ordwell::gui {

SnippetWnd::SnippetWnd(SnippetMode mode, const QPoint& screenPos, QWidget* owner)
    : QWidget(owner, Qt::Popup | Qt::FramelessWindowHint), mode_(mode) {
  setObjectName("SnippetWnd");
  setAttribute(Qt::WA_DeleteOnClose);
  list_ = new QListWidget(this);
  list_->setObjectName("snippetList");
  for (const Snippet* snippet : SnippetList(mode))
    list_->addItem(QString::fromUtf8(snippet->name.data(), snippet->name.size()));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  setFixedSize(100, 100);
  move(screenPos);
  list_->setCurrentRow(1);
  list_->installEventFilter(this);
  connect(list_, &QListWidget::itemDoubleClicked, this, &SnippetWnd::Choose);
  setFocusProxy(list_);
}

bool SnippetWnd::eventFilter(QObject* watched, QEvent* event) {
  if (watched == list_ && event->type() == QEvent::KeyPress) {
    switch (static_cast<QKeyEvent*>(event)->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      case Qt::Key_Space:
      case Qt::Key_Tab: Choose(); return true;
      case Qt::Key_Escape: close(); return true;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The row's text is the lookup key, so it must stay the snippet's exact name. With no current row
// or no match nothing is emitted, yet the window still closes.
void SnippetWnd::Choose() {
  const QListWidgetItem* item = list_->currentItem();
  const Snippet* snippet = item ? FindSnippet(item->text().toStdString()) : nullptr;
  if (snippet) Q_EMIT snippetChosen(MakeSnippetRequest(*snippet, mode_));
  close();
}

}  // namespace ordwell::gui
