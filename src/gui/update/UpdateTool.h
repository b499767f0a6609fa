#pragma once
// "Software Update": the modal dialog that lists the updates of the publisher's server that are not
// installed here and installs the checked ones. The check and each installation run on worker
// threads that report through queued calls, so no worker ever waits for the dialog; Cancel stops them
// between chunks and waits for them, which therefore never hangs.
#include <QDialog>
#include <atomic>
#include <string>
#include <thread>

#include "core/update/UpdateCheck.h"
#include "core/update/UpdateInstall.h"
#include "core/update/UpdateToolState.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace ordwell {
class Prompter;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class UpdateTool : public QDialog {
  Q_OBJECT
 public:
  // recordPath: "Updates.txt"; messages go to prompter.
  UpdateTool(UpdateInstallation setup, std::string recordPath, Prompter& prompter, QWidget* parent = nullptr);
  ~UpdateTool() override;

  // "Check For Updates...": the dialog for the application's installation, run modally.
  // tempFolder: the per-user temporary folder; dataDirectory: where the update record is kept.
  static void Open(const EditorSettings& settings, const std::string& tempFolder, const std::string& dataDirectory,
                   Prompter& prompter, QWidget* parent);

  const UpdateToolState& state() const { return state_; }
  void reject() override;  // Cancel, Escape and the close box

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  template <class Work>
  void Post(Work work);
  void Offer(UpdateEntry entry);
  void CheckEnded(CheckOutcome outcome);
  void RowChanged(QTreeWidgetItem* item);
  void Install();
  void Run(const UpdateToolState::Step& step);
  void InstallEnded(const InstallResult& result);
  void SetRowsCheckable(bool on);
  void ShowIdle();  // no pass runs
  void StopWorkers();

  UpdateToolState state_;
  const UpdateInstallation setup_;
  Prompter& prompter_;
  std::atomic<bool> cancel_{false};
  bool closing_ = false;
  std::thread checkWorker_;
  std::thread installWorker_;

  QLabel* status_;
  QTreeWidget* list_;
  QPlainTextEdit* details_;
  QLabel* progress_;
  QPushButton* install_;
};

}  // namespace ordwell::gui
