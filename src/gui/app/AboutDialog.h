#pragma once
#include <QDialog>

namespace ordwell::gui {

inline constexpr const char* kBuildDate = "Jun 23 2010";

// "About Qubrix Professional Editor": product line, build line, a link and OK. The link leads to
// the installation's own help.
class CAboutDlg : public QDialog {
  Q_OBJECT
 public:
  CAboutDlg(const QString& helpPage, QWidget* parent = nullptr);
};

}  // namespace ordwell::gui
