#pragma once
// The "Code View" pane: the functions, types, labels, variables, errors and constants that the
// semantic parser found in the file analysed last, each leading to its line.
#include <QDockWidget>
#include <QIcon>
#include <QString>
#include <array>
#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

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

  // CodeViewEvents, from any thread.
  void RefreshCodeView(const std::string& file) override;
  void ShowLineErrors(const std::string& text) override;

  // On the user-interface thread. The tree changes only where the new analysis differs from what it
  // shows, so that a refresh while typing in a large file costs little.
  void RefreshForFile(const std::string& file);
  void DeleteAllItems();
  QTreeWidget* tree() const { return tree_; }
  const std::string& shownFile() const { return file_; }
  void ActivateItem(QTreeWidgetItem* item);

 Q_SIGNALS:
  // The 1-based line of a double-clicked item: the active source view goes there.
  void lineActivated(int line);
  // The tree shows a new analysis (editors reclassify declared names).
  void refreshed();

 private:
  enum Category { Functions, Types, Labels, Variables, Errors, Constants, CategoryCount };
  // The node texts of one analysis by category, in the order shown.
  struct Content {
    bool sortedByName = false;
    std::array<std::vector<QString>, CategoryCount> texts;
  };

  // From any thread; nothing when the code model stayed busy (only the user-interface thread gives
  // up waiting for it).
  std::optional<Content> TakeContent(const std::string& file, bool sortByName, bool waitForModel);
  void Show(const std::string& file, Content& content);
  // Replaces the children of category that differ from texts. current is the tree's current item,
  // nulled when it goes; match becomes the last new node whose text is selected.
  void ShowCategory(Category category, std::vector<QString>& texts, const QString& selected, QTreeWidgetItem*& current,
                    QTreeWidgetItem*& match);

  CodeItemStore& store_;
  const EditorSettings& settings_;
  Prompter& prompter_;
  QTreeWidget* tree_ = nullptr;
  QTreeWidgetItem* categories_[CategoryCount] = {};
  QIcon icons_[CategoryCount];
  std::string file_;
  // The texts taken last (for file takenFile_), whose characters the tree's nodes share; guarded by
  // takenMutex_, as any thread may take texts.
  std::mutex takenMutex_;
  std::string takenFile_;
  std::array<std::vector<QString>, CategoryCount> taken_;
  // The order of the last refresh on the user-interface thread, for analysis threads: they do not
  // read the settings, which that thread may change meanwhile.
  std::atomic<bool> sortByName_ = false;
};

}  // namespace ordwell::gui
