#pragma once
// The frame's side of the plug-in host: it owns the host, loads the plug-ins of the program's
// "Plugins" folder, fills the Plugins submenu each time its menu is shown and opens the Plugin Manager.
#include <QObject>
#include <memory>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace ordwell {
class OutputSink;
class PluginEvents;
class PluginHost;
class ProjectSession;
class Prompter;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class PluginCommands : public QObject {
  Q_OBJECT
 public:
  // The plug-ins of pluginDirectories that settings enable are loaded and work on the session's
  // project. output: where their messages go. menu: the Plugins submenu, a child of the menu that
  // shows it. window: the Plugin Manager's parent.
  PluginCommands(ProjectSession& session, EditorSettings& settings, Prompter& prompter,
                 const std::vector<std::string>& pluginDirectories, OutputSink& output, QMenu& menu, QWidget& window);
  ~PluginCommands() override;

  PluginHost& host() { return *host_; }
  PluginEvents& events();
  void ShowManager();
  // The frame closes: the plug-ins unregister and unload, and nothing reaches them any more.
  void Unload();

 private:
  void FillMenu();

  EditorSettings& settings_;
  Prompter& prompter_;
  QMenu& menu_;
  QWidget& window_;
  std::unique_ptr<PluginHost> host_;
};

}  // namespace ordwell::gui
