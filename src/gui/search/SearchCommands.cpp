/*
 * Carries out the frame's search commands by opening dialogs or calling the active view.
 * FindAndReplace reuses one dialog while it exists, FindInFiles opens a new one each time, and
 * FindAgain and GoToLine do nothing without an active view.
 */
#include "gui/search/SearchCommands.h"

#include <QComboBox>

#include "gui/editor/DocumentManager.h"
#include "gui/editor/View.h"
#include "gui/search/CFindAndReplaceDialog.h"
#include "gui/search/FindInProjectDialog.h"

namespace ordwell::gui {

SearchCommands::SearchCommands(DocumentManager& documents, QWidget* frame)
    : QObject(frame), documents_(documents), frame_(frame) {}

void SearchCommands::FindAndReplace() {
  if (!documents_.ActiveView()) return;
  // The QPointer is null before the first use and again once the dialog is destroyed; otherwise
  // the existing dialog is raised and follows the view active now.
  if (!findDialog_) {
    findDialog_ = new CFindAndReplaceDialog(
        histories_, [this] { return documents_.ActiveView(); }, frame_);
    findDialog_->show();
  }
  findDialog_->raise();
  findDialog_->activateWindow();
  findDialog_->FollowActiveView();
  findDialog_->findBox()->setFocus();
}

CFindAndReplaceDialog* SearchCommands::findDialog() const { return findDialog_.data(); }

void SearchCommands::FindInFiles() {
  auto* dialog = new FindInProjectDialog(documents_, histories_.findInFiles, frame_);
  dialog->show();
  dialog->activateWindow();
}

void SearchCommands::FindAgain() {
  if (View* view = documents_.ActiveView()) view->FindAgain();
}

void SearchCommands::GoToLine() {
  if (View* view = documents_.ActiveView()) view->GoToLine();
}

}  // namespace ordwell::gui
