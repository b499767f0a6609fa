#pragma once
// The modeless "Find and Replace" dialog: its buttons run find, replace and replace all on the
// active source view; its boxes list the texts searched for and put in during the run.
#include <QDialog>
#include <functional>

#include "gui/editor/EditorSearch.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace ordwell {
struct SearchHistories;
}

namespace ordwell::gui {

class View;

class CFindAndReplaceDialog : public QDialog {
  Q_OBJECT
 public:
  // activeView: the frame's active source view, or null.
  CFindAndReplaceDialog(SearchHistories& histories, std::function<View*()> activeView, QWidget* parent);

  QComboBox* findBox() const { return find_; }
  QComboBox* replaceBox() const { return replace_; }
  QComboBox* lookInBox() const { return lookIn_; }
  QCheckBox* matchCaseBox() const { return matchCase_; }
  QCheckBox* wholeWordBox() const { return wholeWord_; }
  QCheckBox* searchUpBox() const { return searchUp_; }
  QPushButton* button(SearchAction action) const;

  // What becoming active does: the buttons and the "Selection" entry follow the active view.
  void FollowActiveView();

 protected:
  bool event(QEvent* event) override;

 private:
  void Run(SearchAction action);
  void EnableButtons(bool enabled);

  SearchHistories& histories_;
  std::function<View*()> activeView_;
  QComboBox* find_ = nullptr;
  QComboBox* replace_ = nullptr;
  QComboBox* lookIn_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QCheckBox* wholeWord_ = nullptr;
  QCheckBox* searchUp_ = nullptr;
  QPushButton* findNext_ = nullptr;
  QPushButton* replaceOne_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
};

}  // namespace ordwell::gui
