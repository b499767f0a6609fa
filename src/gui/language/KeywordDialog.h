#pragma once
// "Building Keywords": the modal dialog, without buttons or close box, that runs the keyword build
// on a worker thread and shows its progress until the build has finished.
#include <QDialog>
#include <memory>
#include <thread>

#include "core/language/LoadKeywords.h"

class QLabel;

namespace ordwell {
class KeywordStore;
class Prompter;
}  // namespace ordwell

namespace ordwell::gui {

class KeywordDialog : public QDialog {
  Q_OBJECT
 public:
  // The build fills store from the keyword files of paths; its warnings go to prompter.
  KeywordDialog(KeywordStore& store, KeywordPaths paths, Prompter& prompter, QWidget* parent = nullptr);
  ~KeywordDialog() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;  // Escape: the build cannot be cancelled

 private:
  class QueuedEvents;
  void Finish();

  KeywordStore& store_;
  const KeywordPaths paths_;
  Prompter& prompter_;
  QLabel* process_;
  QLabel* file_;
  QLabel* line_;
  std::unique_ptr<QueuedEvents> events_;
  std::thread worker_;
  bool finished_ = false;
};

}  // namespace ordwell::gui
