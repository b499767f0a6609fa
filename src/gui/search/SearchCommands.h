#pragma once
// The frame's search commands: the one "Find and Replace" dialog, new "Find In Files" dialogs, F3
// and "Go To Line...", and the histories of the run that their boxes list.
#include <QObject>
#include <QPointer>

#include "core/editor/SearchHistory.h"

class QWidget;

namespace ordwell::gui {

class CFindAndReplaceDialog;
class DocumentManager;

class SearchCommands : public QObject {
  Q_OBJECT
 public:
  SearchCommands(DocumentManager& documents, QWidget* frame);

  // Focuses the open find dialog or opens it; nothing without an active source view.
  void FindAndReplace();
  void FindInFiles();
  // F3: the active view repeats its last search.
  void FindAgain();
  void GoToLine();

  // The open find dialog, or null once it is closed.
  CFindAndReplaceDialog* findDialog() const;

 private:
  DocumentManager& documents_;
  QWidget* frame_;
  SearchHistories histories_;
  QPointer<CFindAndReplaceDialog> findDialog_;
};

}  // namespace ordwell::gui
