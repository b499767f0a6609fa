#pragma once
// The tab page of one help document: the page with its find bar. Help documents hold no data of
// their own and are never saved or asked about.
#include <QWidget>

namespace ordwell::gui {

class CHelp;
class HelpFindBar;

class HelpFrame : public QWidget {
  Q_OBJECT
 public:
  explicit HelpFrame(QWidget* parent = nullptr);

  CHelp* view() const { return view_; }
  HelpFindBar* findBar() const { return findBar_; }

 Q_SIGNALS:
  // Escape in the page: the tab closes.
  void closeRequested(HelpFrame* frame);

 private:
  CHelp* view_;
  HelpFindBar* findBar_;
};

}  // namespace ordwell::gui
