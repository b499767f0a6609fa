// Ordwell: the desktop development environment for the dialect.
#include <QApplication>

#include "gui/app/App.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  application.setApplicationName("Ordwell");
  std::vector<std::string> arguments;
  for (const QString& argument : application.arguments().mid(1)) arguments.push_back(argument.toStdString());
  ordwell::gui::App app(ordwell::gui::AppPaths::FromPlatform(), std::move(arguments));
  if (!app.InitInstance()) return 1;
  const int status = application.exec();
  app.ExitInstance();
  return status;
}
