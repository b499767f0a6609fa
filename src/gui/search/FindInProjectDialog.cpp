/*
 * Searches the project's files for a text, either one hit at a time, opening each in the editor,
 * or all at once as a list of lines. Find builds the file list, the search and the searcher afresh
 * on each click; stepper_ carries the position from one Find Next to the next. Result rows are
 * plain text: ResultLine writes them and OpenResult parses them back on a double click, so the two
 * must change together.
 */
#include "gui/search/FindInProjectDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/app/Prompter.h"
#include "core/editor/SearchHistory.h"
#include "core/project/ProjectModel.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/QtText.h"
#include "gui/editor/DocumentManager.h"

namespace ordwell::gui {

// Like other dialogs that delete themselves, it must be created with new. The documents and the
// history are held by reference and must outlive it.
FindInProjectDialog::FindInProjectDialog(DocumentManager& documents, SearchHistory& history, QWidget* parent)
    : QDialog(parent), documents_(documents), history_(history) {
  setWindowTitle("Find In Files");
  setObjectName("FindInFilesDialog");
  setAttribute(Qt::WA_DeleteOnClose);
  // Escape and the buttons of the platform only hide a dialog: they destroy this one.
  connect(this, &QDialog::finished, this, &QObject::deleteLater);

  text_ = new QComboBox(this);
  text_->setEditable(true);
  text_->setInsertPolicy(QComboBox::NoInsert);
  text_->setToolTip("Enter the search string here");
  for (const std::string& entry : history_.entries()) text_->addItem(FromCp1252(entry));
  text_->setCurrentIndex(-1);
  lookIn_ = new QComboBox(this);
  lookIn_->setToolTip("Choose the location of the files to be searched");
  // Find casts the current index to LookIn, so the entries must stay in the order of that enum's
  // values.
  lookIn_->addItems(
      {"Project file list (ignore open files)", "Project file list (prefer open file contents)", "Project directory"});
  auto* fields = new QGridLayout;
  fields->addWidget(new QLabel("Find what:", this), 0, 0);
  fields->addWidget(text_, 0, 1);
  fields->addWidget(new QLabel("Look in:", this), 1, 0);
  fields->addWidget(lookIn_, 1, 1);
  fields->setColumnStretch(1, 1);

  auto* options = new QGroupBox("Find options", this);
  matchCase_ = new QCheckBox("Match case", options);
  matchCase_->setToolTip("Toggle whether the case of the search string should be matched");
  highlight_ = new QRadioButton("Open file and highlight found text", options);
  highlight_->setToolTip("Toggle whether each match should be highlighted in the editor");
  // Set before toggled is connected below, so the handler does not run for it; the button is
  // created with the fitting caption.
  highlight_->setChecked(true);
  list_ = new QRadioButton("List files containing text", options);
  list_->setToolTip("Toggle whether the search results should be listed");
  auto* optionList = new QVBoxLayout(options);
  // The element type is spelled out because the pointers differ in type, and a bare braced list
  // could not be deduced.
  for (QWidget* option : std::initializer_list<QWidget*>{matchCase_, highlight_, list_}) optionList->addWidget(option);

  find_ = new QPushButton("Find Next", this);
  find_->setToolTip("The search string to use");
  find_->setDefault(true);
  find_->setEnabled(false);
  results_ = new QListWidget(this);
  results_->setToolTip("The list of files and line numbers containing the search string");
  results_->setMinimumHeight(120);

  auto* top = new QHBoxLayout;
  top->addLayout(fields, 1);
  top->addWidget(find_, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(options);
  layout->addWidget(results_, 1);
  resize(480, 400);

  connect(text_, &QComboBox::editTextChanged, this,
          [this](const QString& text) { find_->setEnabled(!text.isEmpty()); });
  connect(text_, &QComboBox::activated, this, [this] { find_->setEnabled(true); });
  // The two radio buttons share a parent and so exclude each other; watching this one covers a
  // switch in either direction.
  connect(highlight_, &QRadioButton::toggled, this, [this](bool on) {
    find_->setText(on ? "Find Next" : "Find All");
    if (on) stepper_.Restart();  // the next Find Next starts a new pass
  });
  connect(find_, &QPushButton::clicked, this, &FindInProjectDialog::Find);
  connect(results_, &QListWidget::itemDoubleClicked, this,
          [this](const QListWidgetItem* item) { OpenResult(item->text()); });
  text_->setFocus();
}

QString FindInProjectDialog::ResultLine(const std::string& path, int line) const {
  return ToQString(RelativeToProject(path, documents_.project().directory)) + " at line " + QString::number(line);
}

void FindInProjectDialog::Find() {
  const std::string text = ToCp1252(text_->currentText());
  if (history_.Add(text)) text_->addItem(FromCp1252(text));
  // Emptied on each click, so in highlight mode the list shows just the latest hit.
  results_->clear();
  const auto lookIn = static_cast<LookIn>(lookIn_->currentIndex());
  const std::vector<std::string> files = FilesToSearch(documents_.project(), lookIn);
  const LineSearch search(text, matchCase_->isChecked());
  // Open documents are searched in memory, unsaved changes included.
  FileSearcher searcher(lookIn == LookIn::ProjectFilesPreferOpen ? documents_.OpenSourceDocuments()
                                                                 : std::vector<SourceDocument*>{});
  // Override cursors stack, so each path has to restore this one exactly once: FindNext does so
  // itself, the list branch at its end.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (highlight_->isChecked()) {
    FindNext(files, lookIn, search, searcher);
    return;
  }
  QStringList lines;
  FindAllInFiles(files, search, searcher,
                 [&](const std::string& path, int line, std::string_view) { lines.append(ResultLine(path, line)); });
  results_->addItems(lines);
  QApplication::restoreOverrideCursor();
}

void FindInProjectDialog::FindNext(const std::vector<std::string>& files, LookIn lookIn, const LineSearch& search,
                                   FileSearcher& searcher) {
  const std::optional<FileHit> hit = stepper_.FindNext(files, lookIn != LookIn::ProjectFolder, search, searcher);
  // Restored before the message or the document opens; otherwise the wait cursor would stay up
  // while the user has to answer.
  QApplication::restoreOverrideCursor();
  if (!hit) {
    documents_.prompter().Tell("No more matches", PromptIcon::Warning);
    return;
  }
  results_->addItem(ResultLine(hit->path, hit->line));
  documents_.OpenFileAtLine(hit->path, hit->line);
}

void FindInProjectDialog::OpenResult(const QString& resultLine) {
  const qsizetype at = resultLine.indexOf(" at");
  const qsizetype linePos = resultLine.indexOf("line ");
  if (at < 0 || linePos < 0) return;
  qsizetype end = linePos + 5;
  while (end < resultLine.size() && resultLine[end].isDigit()) ++end;
  bool ok = false;
  const int line = resultLine.mid(linePos + 5, end - linePos - 5).toInt(&ok);
  // The conversion fails without digits or with a number too large for an int, and the double
  // click then does nothing.
  if (!ok) return;
  std::string path = ToUtf8(resultLine.left(at));
  // The directory is put in front without a separator, so it must end with one: "C:/Work/" and
  // "main.qxa" give "C:/Work/main.qxa".
  if (!IsAbsolutePath(path)) path = documents_.project().directory + path;
  documents_.OpenFileAtLine(path, line);
}

}  // namespace ordwell::gui
