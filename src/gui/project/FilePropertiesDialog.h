#pragma once
// The properties of one file: where it is, its size, when it was last changed and who may read,
// write or run it.
#include <QDialog>

namespace ordwell::gui {

class FilePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FilePropertiesDialog(const QString& path, QWidget* parent = nullptr);
};

}  // namespace ordwell::gui
