#pragma once
// The "Find In Files" dialog: looks for a text in the project's source files, stepping from match
// to match in the editor or listing every matching line. Several may be open at once; each keeps
// its own place in the files.
#include <QDialog>

#include "core/editor/FindInFiles.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace ordwell {
class SearchHistory;
}

namespace ordwell::gui {

class DocumentManager;

class FindInProjectDialog : public QDialog {
  Q_OBJECT
 public:
  FindInProjectDialog(DocumentManager& documents, SearchHistory& history, QWidget* parent);

  QComboBox* textBox() const { return text_; }
  QComboBox* lookInBox() const { return lookIn_; }
  QCheckBox* matchCaseBox() const { return matchCase_; }
  QRadioButton* highlightMode() const { return highlight_; }
  QRadioButton* listMode() const { return list_; }
  QPushButton* findButton() const { return find_; }
  QListWidget* results() const { return results_; }

  // Opens the file and line a result line names.
  void OpenResult(const QString& resultLine);

 private:
  void Find();
  void FindNext(const std::vector<std::string>& files, LookIn lookIn, const LineSearch& search, FileSearcher& searcher);
  QString ResultLine(const std::string& path, int line) const;

  DocumentManager& documents_;
  SearchHistory& history_;
  FindNextInFiles stepper_;
  QComboBox* text_ = nullptr;
  QComboBox* lookIn_ = nullptr;
  QCheckBox* matchCase_ = nullptr;
  QRadioButton* highlight_ = nullptr;
  QRadioButton* list_ = nullptr;
  QPushButton* find_ = nullptr;
  QListWidget* results_ = nullptr;
};

}  // namespace ordwell::gui
