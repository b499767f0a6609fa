#pragma once
// The Options dialog: the settings pages in a list at the left, the chosen page at the right. A page
// reads its keys when it is first shown; OK stores the pages that were shown, in page order, and
// writes the settings file; Cancel changes nothing.
#include <QDialog>
#include <functional>
#include <vector>

#include "core/app/EditorSettings.h"

class QListWidget;
class QStackedWidget;

namespace ordwell::gui {

class App;
class OptionsPageEnvironment;

class COptionsDlg : public QDialog {
  Q_OBJECT
 public:
  explicit COptionsDlg(App& app, QWidget* parent = nullptr);

  // The "Options..." command: runs the dialog, then reads the keywords of an installation that the
  // dialog has just pointed QXPLocation at.
  static void Run(App& app, QWidget* parent);

  // Shows the page with this caption (as choosing it in the list does); false when there is none.
  bool ShowPage(const QString& caption);
  QWidget* page(const QString& caption) const;

  void accept() override;

 private:
  struct Page {
    QWidget* widget;
    std::function<void(const EditorSettings&)> load;
    std::function<void(EditorSettings&)> store;
    bool shown = false;
  };
  void AddPage(QWidget* widget, std::function<void(const EditorSettings&)> load,
               std::function<void(EditorSettings&)> store);
  void Select(int index);

  App& app_;
  QListWidget* list_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::vector<Page> pages_;
  OptionsPageEnvironment* environment_ = nullptr;
};

}  // namespace ordwell::gui
