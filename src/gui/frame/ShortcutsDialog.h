#pragma once
// The commands of the main window with their keys: "Customize..." lets the user change the keys
// (kept in the profile), "Keyboard Map..." lists them.
#include <QDialog>
#include <map>

#include "core/app/CommandId.h"

class QAction;
class QTableWidget;

namespace ordwell::gui {

class ShortcutsDialog : public QDialog {
  Q_OBJECT
 public:
  ShortcutsDialog(const std::map<CommandId, QAction*>& actions, bool editable, QWidget* parent = nullptr);

  // The keys the user set, by command (only after Accepted).
  std::map<CommandId, QKeySequence> ChangedKeys() const;

 private:
  QTableWidget* table_ = nullptr;
  std::map<CommandId, QKeySequence> original_;
};

// The action's text as the user reads it: without mnemonics and the key hint after a tab.
QString PlainCommandText(const QAction* action);

}  // namespace ordwell::gui
