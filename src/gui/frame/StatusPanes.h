#pragma once
// The status bar panes that speak of the active document: the caret's place, the selection, the
// typing mode and the file's encoding. They are emptied when no document is active, so nothing of
// a closed or hidden document stays.
#include <QObject>
#include <QString>

#include "gui/editor/EditorServices.h"

class QLabel;
class QStatusBar;

namespace ordwell::gui {

class StatusPanes : public QObject {
  Q_OBJECT
 public:
  explicit StatusPanes(QStatusBar& bar);

  void ShowCaret(const CaretStatus& caret);
  // The encoding the document's file was read in; every source file is saved as Windows-1252.
  void ShowEncoding(const QString& readAs);
  void Clear();

  QString caretText() const;
  QString selectionText() const;
  QString typingModeText() const;
  QString encodingText() const;

 private:
  QLabel* AddPane(QStatusBar& bar, const char* name, const QString& widest, const QString& tooltip);

  QLabel* caret_ = nullptr;
  QLabel* selection_ = nullptr;
  QLabel* typingMode_ = nullptr;
  QLabel* encoding_ = nullptr;
};

}  // namespace ordwell::gui
