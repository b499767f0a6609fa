#pragma once
// The "Code View" pane: the functions, types, labels, variables, errors and constants that the
// semantic parser found in the file analysed last, each leading to its line.
#include <QDockWidget>
#include <functional>
#include <string>

#include "core/analysis/CodeViewEvents.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace ordwell {
class CodeItemStore;
class Prompter;
struct EditorSettings;
}  // namespace ordwell

namespace ordwell::gui {

class ClassView : public QDockWidget, public CodeViewEvents {
  Q_OBJECT
 public:
  ClassView(CodeItemStore& store, const EditorSettings& settings, Prompter& prompter, QWidget* parent = nullptr);

  // Called with the 1-based line of a double-clicked item; goes there in the active source view.
  std::function<void(int line)> goToLine;
  // Told after the tree shows a new analysis (editors reclassify declared names).
  std::function<void()> refreshed;

  // CodeViewEvents, from any thread.
  void RefreshCodeView(const std::string& file) override;
  void ShowLineErrors(const std::string& text) override;

  // On the user-interface thread.
  void RefreshForFile(const std::string& file);
  void DeleteAllItems();
  QTreeWidget* tree() const { return tree_; }
  const std::string& shownFile() const { return file_; }
  void ActivateItem(QTreeWidgetItem* item);

 private:
  enum Category { Functions, Types, Labels, Variables, Errors, Constants, CategoryCount };

  CodeItemStore& store_;
  const EditorSettings& settings_;
  Prompter& prompter_;
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* categories_[CategoryCount] = {};
  std::string file_;
};

}  // namespace ordwell::gui
