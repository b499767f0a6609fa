#pragma once
// "Plugin Manager": every loaded plug-in with a check box that enables it, its details, its About
// and OK, which enables exactly the checked plug-ins and saves the list with the settings.
#include <QDialog>
#include <optional>

class QPlainTextEdit;
class QPushButton;
class QTreeWidget;

namespace ordwell {
class PluginHost;
class Prompter;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class PluginManagerDialog : public QDialog {
  Q_OBJECT
 public:
  PluginManagerDialog(PluginHost& host, EditorSettings& settings, Prompter& prompter, QWidget* parent = nullptr);

  QTreeWidget* list() const { return list_; }
  QPlainTextEdit* details() const { return details_; }
  QPushButton* aboutButton() const { return about_; }
  QPushButton* okButton() const { return ok_; }
  std::optional<int> current() const { return current_; }

 private:
  void SetCurrent(int row);
  void Commit();

  PluginHost& host_;
  EditorSettings& settings_;
  Prompter& prompter_;
  QTreeWidget* list_;
  QPlainTextEdit* details_;
  QPushButton* about_;
  QPushButton* ok_;
  std::optional<int> current_;
};

}  // namespace ordwell::gui
