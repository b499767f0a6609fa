#include "gui/plugins/PluginCommands.h"

#include <QMenu>

#include "core/app/EditorSettings.h"
#include "core/plugins/PluginHost.h"
#include "core/project/ProjectSession.h"
#include "gui/app/QtText.h"
#include "gui/plugins/PluginManagerDialog.h"

namespace ordwell::gui {

PluginCommands::PluginCommands(ProjectSession& session, EditorSettings& settings, Prompter& prompter,
                               const std::vector<std::string>& pluginDirectories, OutputSink& output, QMenu& menu,
                               QWidget& window)
    : settings_(settings), prompter_(prompter), menu_(menu), window_(window) {
  const auto services = [&session, &output] {
    ProjectServices current = session.Services();
    current.output = &output;
    return current;
  };
  // A worker that tells the plug-ins of an event waits until this thread's event loop has run it.
  const auto wakeUp = [this] {
    QMetaObject::invokeMethod(
        this, [this] { host_->RunPendingCalls(); }, Qt::QueuedConnection);
  };
  host_ = std::make_unique<PluginHost>(session.project(), services, wakeUp);
  host_->ScanPlugins(pluginDirectories, settings_.EnabledPlugins);
  // Rebuilt, and renumbered, whenever the menu that holds the submenu opens: an empty submenu never
  // opens, so its own aboutToShow would never fill it.
  if (auto* holder = qobject_cast<QMenu*>(menu_.parentWidget()))
    connect(holder, &QMenu::aboutToShow, this, &PluginCommands::FillMenu);
}

PluginCommands::~PluginCommands() = default;

PluginEvents& PluginCommands::events() { return *host_; }

void PluginCommands::Unload() { host_->UnloadPlugins(); }

void PluginCommands::FillMenu() {
  menu_.clear();
  for (const PluginMenuItem& item : host_->PluginMenu()) {
    QAction* action = menu_.addAction(ToQString(item.name));
    action->setData(item.number);
    connect(action, &QAction::triggered, this, [this, number = item.number] { host_->RunPluginCommand(number); });
  }
  // An empty submenu is greyed out rather than opened: once opened empty, it would stay open
  // unseen and never show the commands of plug-ins enabled later.
  menu_.menuAction()->setEnabled(!menu_.isEmpty());
}

void PluginCommands::ShowManager() {
  PluginManagerDialog dialog(*host_, settings_, prompter_, &window_);
  dialog.exec();
}

}  // namespace ordwell::gui
