#pragma once
// Find in page: a bar below a help page with the text to find, Next, Previous and Match case. The
// search wraps around the page; Enter finds the next match, Shift+Enter the previous, Escape closes.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTextBrowser;

namespace ordwell::gui {

class HelpFindBar : public QWidget {
  Q_OBJECT
 public:
  explicit HelpFindBar(QTextBrowser& page, QWidget* parent = nullptr);

  // Shows the bar with the page's selected text (if any) and focuses it.
  void Open();
  // Selects the next (or previous) match; false when the page holds none.
  bool Find(bool backward);
  QLineEdit* textEdit() const { return text_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser& page_;
  QLineEdit* text_;
  QCheckBox* matchCase_;
  QLabel* result_;
};

}  // namespace ordwell::gui
