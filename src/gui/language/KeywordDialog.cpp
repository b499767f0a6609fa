/*
 * Runs the keyword build on a worker thread while a modal dialog shows its progress. Showing the
 * dialog starts the worker; its notifications are queued to the dialog's thread, where they set
 * the labels, and the last one calls Finish, which joins the worker and ends the dialog. Until
 * then the dialog refuses to close.
 */
#include "gui/language/KeywordDialog.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "core/app/Prompter.h"
#include "core/language/KeywordBuild.h"
#include "gui/app/QtText.h"

namespace ordwell::gui {

// The build's notifications, queued from the worker onto the dialog's thread. A call still queued
// when the dialog is gone is dropped by Qt.
class KeywordDialog::QueuedEvents : public KeywordBuildEvents {
 public:
  explicit QueuedEvents(KeywordDialog& dialog) : dialog_(dialog) {}
  void ProcessText(const std::string& text) override {
    // The text is captured by value, because the worker's string may have changed or gone when the
    // label is set.
    Post([text](KeywordDialog& d) { d.process_->setText(ToQString(text)); });
  }
  void FileText(const std::string& text) override {
    Post([text](KeywordDialog& d) { d.file_->setText(ToQString(text)); });
  }
  void LineCount(int count) override {
    Post([count](KeywordDialog& d) { d.line_->setText(QString::number(count)); });
  }
  void BuildError(int code, const std::string& message) override {
    Post([message](KeywordDialog& d) { d.prompter_.Tell(message, PromptIcon::Warning); });
  }
  void BuildFinished() override {
    Post([](KeywordDialog& d) { d.Finish(); });
  }

 private:
  template <class Work>
  void Post(Work work) {
    // The closure holds the dialog's pointer rather than this, so it does not depend on the events
    // object when it runs.
    KeywordDialog* dialog = &dialog_;
    QMetaObject::invokeMethod(
        dialog, [dialog, work] { work(*dialog); }, Qt::QueuedConnection);
  }
  KeywordDialog& dialog_;
};

KeywordDialog::KeywordDialog(KeywordStore& store, KeywordPaths paths, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      store_(store),
      paths_(std::move(paths)),
      prompter_(prompter),
      events_(std::make_unique<QueuedEvents>(*this)) {
  setObjectName("KeywordDialog");
  setWindowTitle("Building Keywords");
  setModal(true);

  auto* text = new QLabel(
      "The keyword files are now being built. This process may take a few moments, but will only be performed "
      "once.",
      this);
  text->setWordWrap(true);

  auto* statistics = new QGroupBox("Statistics", this);
  auto* fields = new QFormLayout(statistics);
  process_ = new QLabel("Initializing", statistics);
  file_ = new QLabel("NA", statistics);
  line_ = new QLabel("NA", statistics);
  process_->setObjectName("process");
  file_->setObjectName("file");
  line_->setObjectName("line");
  fields->addRow("Current Process:", process_);
  fields->addRow("Current File:", file_);
  fields->addRow("Current Line:", line_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  layout->addWidget(statistics);
  setMinimumWidth(440);
}

KeywordDialog::~KeywordDialog() {
  // Destroying a joinable std::thread ends the program, and the worker still uses members of this
  // dialog, so destruction waits for the build to end.
  if (worker_.joinable()) worker_.join();
}

void KeywordDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A dialog can be shown more than once, but the build is started only the first time.
  if (worker_.joinable() || finished_) return;
  worker_ = std::thread([this] { BuildKeywords(store_, paths_, *events_); });
}

void KeywordDialog::Finish() {
  // The finished notification is the worker's last act.
  if (worker_.joinable()) worker_.join();
  // Set before done, so that closeEvent and reject no longer hold the dialog open. The result 0
  // equals QDialog::Rejected and says nothing about whether the build succeeded.
  finished_ = true;
  done(0);
}

void KeywordDialog::closeEvent(QCloseEvent* event) {
  if (finished_) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

void KeywordDialog::reject() {
  // Escape arrives here rather than in closeEvent, so it needs its own check.
  if (finished_) QDialog::reject();
}

}  // namespace ordwell::gui
