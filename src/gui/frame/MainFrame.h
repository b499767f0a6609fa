#pragma once
// The program's single top-level window: menus, status bar and the tabbed document area.
#include <QMainWindow>
#include <map>
#include <string>

#include "core/app/CommandId.h"

class QLabel;
class QMenu;
class QTabWidget;

namespace ordwell::gui {

class App;

inline constexpr const char* kFrameTitlePrefix = "Qubrix Professional Editor";

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainFrame(App& app);

  // "Qubrix Professional Editor [name]", followed by the active document's title.
  void SetProjectTitle(const std::string& name);
  void SetStatusText(const QString& text);
  void SetFileDialogFolder(const std::string& folder) { fileDialogFolder_ = folder; }
  const std::string& fileDialogFolder() const { return fileDialogFolder_; }

  QAction* Action(CommandId id) const;
  // Runs a command as if the user chose it; unknown or disabled commands do nothing.
  void Execute(CommandId id);
  void RefreshRecentFiles();
  void RestorePlacement();
  QTabWidget* documentArea() const { return documents_; }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QAction* AddCommand(QMenu* menu, CommandId id, const QString& text, const QKeySequence& keys = {});
  void CreateMenus();
  void UpdateTitle();

  App& app_;
  std::map<CommandId, QAction*> actions_;
  QTabWidget* documents_ = nullptr;
  QLabel* statusText_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  std::string projectName_;
  std::string fileDialogFolder_;
};

}  // namespace ordwell::gui
