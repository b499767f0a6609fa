// Ordwell: the desktop development environment for the dialect.
#include <QApplication>

#include "core/app/FileAssociation.h"
#include "gui/app/Icons.h"
#include "gui/frame/App.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName("Ordwell");
  // The desktop matches the window to its entry, and shows the entry's icon for it.
  application.setDesktopFileName(ordwell::kApplicationId);
  application.setWindowIcon(ordwell::gui::ApplicationIcon());
  std::vector<std::string> arguments;
  for (const QString& argument : application.arguments().mid(1)) arguments.push_back(argument.toStdString());
  ordwell::gui::App app(ordwell::gui::AppPaths::FromPlatform(), std::move(arguments));
  if (!app.InitInstance()) return 1;
  const int status = application.exec();
  app.ExitInstance();
  return status;
}
