#pragma once
// The help tabs of the main window: opening pages in new tabs or in the first one, closing them, and
// the example program of the active help tab (HelpExampleSource), which the compile commands build
// instead of the project while it is non-empty.
#include <QObject>
#include <string>
#include <vector>

namespace ordwell {
struct EditorSettings;
}

namespace ordwell::gui {

class CHelp;
class DocumentArea;
class HelpFrame;

class HelpBrowser : public QObject {
  Q_OBJECT
 public:
  HelpBrowser(const EditorSettings& settings, DocumentArea& area, QObject* parent = nullptr);

  // A new help tab showing the local file at path; a path that cannot be read leaves the tab empty.
  HelpFrame* OpenInNewTab(const std::string& path);
  // F1 and Command Help: a new tab when OpenHelpInNewTab is set or no help tab is open, otherwise
  // the first help tab opened shows the page and comes to the front.
  void OpenCommandHelp(const std::string& path);
  // File... in a help tab: the chosen file is shown in that tab.
  void OpenWithDialog();
  void CloseFrame(HelpFrame* frame);

  HelpFrame* ActiveFrame() const;  // the active tab when it is a help tab
  CHelp* ActiveView() const;
  const std::vector<HelpFrame*>& frames() const { return frames_; }  // in the order they were opened
  // HelpExampleSource: the example program of the active help tab; empty when none.
  const std::string& exampleSource() const { return exampleSource_; }

 Q_SIGNALS:
  void exampleSourceChanged(const std::string& path);
  // A help tab shows an example page for the first time: the main window points at Compile and Run.
  void firstExampleShown();
  // The active help tab's caption or history changed.
  void activeViewChanged();

 private:
  void UpdateExampleSource();

  const EditorSettings& settings_;
  DocumentArea& area_;
  std::vector<HelpFrame*> frames_;
  std::string exampleSource_;
};

}  // namespace ordwell::gui
