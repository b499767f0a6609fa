#pragma once
// The snippet pop-up: a small list of the snippets, opened where the editor's context menu was.
// Choosing one hands its text to the view; Escape or a click elsewhere closes it unused.
#include <QWidget>

#include "core/editor/Snippets.h"

class QListWidget;

namespace ordwell::gui {

class SnippetWnd : public QWidget {
  Q_OBJECT
 public:
  SnippetWnd(SnippetMode mode, const QPoint& screenPos, QWidget* owner);

  SnippetMode mode() const { return mode_; }
  QListWidget* list() const { return list_; }

 Q_SIGNALS:
  void snippetChosen(const ordwell::SnippetRequest& request);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose();

  SnippetMode mode_;
  QListWidget* list_ = nullptr;
};

}  // namespace ordwell::gui
