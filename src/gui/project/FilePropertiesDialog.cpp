/*
 * Reads one file's metadata through QFileInfo and lays it out as label and value rows with a Close
 * button. The rows are filled once in the constructor, so later changes to the file do not appear
 * in an open dialog.
 */
#include "gui/project/FilePropertiesDialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>

namespace ordwell::gui {
namespace {

// "rw-r--r--": owner, group, others.
QString PermissionText(const QFileInfo& info) {
  // The order must match the letters below, position by position. A file with mode 640 gives
  // "rw-r-----": the owner reads and writes, the group reads, others have nothing.
  const QFile::Permission bits[] = {QFile::ReadOwner, QFile::WriteOwner, QFile::ExeOwner,
                                    QFile::ReadGroup, QFile::WriteGroup, QFile::ExeGroup,
                                    QFile::ReadOther, QFile::WriteOther, QFile::ExeOther};
  const char letters[] = "rwxrwxrwx";
  QString text;
  for (int i = 0; i < 9; ++i) text += info.permission(bits[i]) ? QChar(letters[i]) : QChar('-');
  return text;
}

}  // namespace

FilePropertiesDialog::FilePropertiesDialog(const QString& path, QWidget* parent) : QDialog(parent) {
  const QFileInfo info(path);
  setWindowTitle(info.fileName() + " Properties");
  auto* form = new QFormLayout;
  // The object name lets a single value label be looked up from outside, as the dialog keeps no
  // pointers to them.
  const auto addRow = [&](const QString& label, const QString& value, const char* name) {
    auto* field = new QLabel(value, this);
    field->setObjectName(name);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(label, field);
  };
  const QLocale locale;
  addRow("Name:", info.fileName(), "name");
  addRow("Folder:", info.absolutePath(), "folder");
  addRow("Size:", locale.toString(info.size()) + " bytes", "size");
  addRow("Modified:", locale.toString(info.lastModified(), QLocale::LongFormat), "modified");
  // The nine letters describe owner, group and others, while isWritable answers for the current
  // user. A file showing "rw-r--r--" that belongs to another user can therefore still carry
  // "(read-only)".
  addRow("Permissions:", PermissionText(info) + (info.isWritable() ? QString() : " (read-only)"), "permissions");
  addRow("Owner:", info.owner(), "owner");
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  // Close has the reject role in QDialogButtonBox, so it emits rejected and not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

}  // namespace ordwell::gui
