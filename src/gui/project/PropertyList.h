#pragma once
// The property list of the build properties: two columns "Property" and "Value", grouped by
// category or sorted by name, with the selected property's description below. Values are edited
// in place: picked from a list, typed, or typed and browsed for. What an edit means is up to the
// owner (the project's properties pane or the new-project defaults page).
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "core/project/ProjectProperties.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace ordwell::gui {

class PropertyList : public QWidget {
  Q_OBJECT
 public:
  enum class Use { ProjectPane, DefaultsPage };  // the two word one description differently
  explicit PropertyList(Use use, QWidget* parent = nullptr);

  // Shows a value; this is no edit, so valueEdited does not follow.
  void SetValue(PropertyId id, const std::string& value);
  std::string Value(PropertyId id) const;
  void SetItemEnabled(PropertyId id, bool enabled);
  bool IsItemEnabled(PropertyId id) const;
  void SetAlphabetical(bool alphabetical);
  bool alphabetical() const { return alphabetical_; }
  // Where the file dialog of a file property starts.
  void SetBrowseFolder(const QString& folder) { browseFolder_ = folder; }

  QTreeWidget* tree() const { return tree_; }
  QTreeWidgetItem* Item(PropertyId id) const { return items_[static_cast<std::size_t>(id)]; }
  QString DescriptionText() const;
  // Opens the value's editor, as a click on the value does.
  void EditValue(PropertyId id);

  // The open dialog of a file property (start folder, filter); empty when cancelled. Replaceable so
  // that tests never block.
  std::function<QString(const QString& folder, const QString& filter)> chooseFile;
  // The filter of a file property's dialog.
  static QString FileFilter(PropertyId id);
  const QString& browseFolder() const { return browseFolder_; }

 Q_SIGNALS:
  // The user changed a value.
  void valueEdited(PropertyId id, const std::string& value);

 private:
  void Arrange();
  void ShowDescription(QTreeWidgetItem* item);

  Use use_;
  QTreeWidget* tree_ = nullptr;
  QLabel* description_ = nullptr;
  std::array<QTreeWidgetItem*, kPropertyCount> items_{};
  QString browseFolder_;
  bool alphabetical_ = false;
  bool loading_ = false;  // values being put into the list are no edits
};

}  // namespace ordwell::gui
