#pragma once
// The frame's side of the plug-in host: it owns the host, loads the plug-ins of the program's
// "Plugins" folder, fills the Plugins submenu each time its menu is shown and opens the Plugin Manager.
#include <QObject>
#include <memory>

class QMenu;

namespace ordwell {
class OutputSink;
class PluginEvents;
class PluginHost;
}  // namespace ordwell

namespace ordwell::gui {

class App;

class PluginCommands : public QObject {
  Q_OBJECT
 public:
  // output: where the plug-ins' messages go. menu: the Plugins submenu, a child of the menu that
  // shows it.
  PluginCommands(App& app, OutputSink& output, QMenu& menu);
  ~PluginCommands() override;

  PluginHost& host() { return *host_; }
  PluginEvents& events();
  void ShowManager();
  // The frame closes: the plug-ins unregister and unload, and nothing reaches them any more.
  void Unload();

 private:
  void FillMenu();

  App& app_;
  QMenu& menu_;
  std::unique_ptr<PluginHost> host_;
};

}  // namespace ordwell::gui
