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

class OptionsPageEnvironment;
class Profile;

class COptionsDlg : public QDialog {
  Q_OBJECT
 public:
  // OK stores the pages into settings and writes the settings file; profile keeps the look.
  COptionsDlg(EditorSettings& settings, Prompter& prompter, Profile& profile, QWidget* parent = nullptr);

  // Shows the page with this caption (as choosing it in the list does); false when there is none.
  bool ShowPage(const QString& caption);
  QWidget* page(const QString& caption) const;

  void accept() override;

 Q_SIGNALS:
  // While OK stores the pages: open editors should read the editor settings again.
  void editorSettingsChanged();
  // While OK stores the pages: the user chose this look.
  void lookChosen(int look);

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

  EditorSettings& settings_;
  Prompter& prompter_;
  Profile& profile_;
  QListWidget* list_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  std::vector<Page> pages_;
  OptionsPageEnvironment* environment_ = nullptr;
};

}  // namespace ordwell::gui
