#pragma once
// The tabbed document area: one or more tab groups side by side (vertical groups) or one above the
// other (horizontal groups), each a row of document tabs.
#include <QWidget>
#include <vector>

class QSplitter;
class QTabWidget;

namespace ordwell::gui {

class DocumentArea : public QWidget {
  Q_OBJECT
 public:
  explicit DocumentArea(QWidget* parent = nullptr);

  void AddPage(QWidget* page, const QString& title);  // into the active group
  void RemovePage(QWidget* page);                     // an emptied group disappears
  void SetTitle(QWidget* page, const QString& title);
  QString Title(QWidget* page) const;
  void Activate(QWidget* page);
  QWidget* ActivePage() const;
  std::vector<QWidget*> Pages() const;  // group by group, tab by tab
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  QTabWidget* GroupOf(QWidget* page) const;

  // The tab-group moves the active page allows.
  struct Moves {
    bool newVerticalGroup = false;  // side by side
    bool newHorizontalGroup = false;
    bool toPrevious = false;
    bool toNext = false;
  };
  enum class Direction { Previous, Next };
  Moves PossibleMoves() const;
  void NewGroup(Qt::Orientation orientation);  // the active page moves into a new group after its own
  void MoveToGroup(Direction direction);

 Q_SIGNALS:
  void activePageChanged();
  void closeRequested(QWidget* page);
  // The tab context menu of a page was asked for at a global position.
  void tabMenuRequested(QWidget* page, const QPoint& globalPos);

 private:
  QTabWidget* NewTabWidget();
  QTabWidget* ActiveGroup() const;
  void MovePage(QWidget* page, QTabWidget* to);

  QSplitter* splitter_ = nullptr;
  std::vector<QTabWidget*> groups_;
  QTabWidget* lastActive_ = nullptr;
};

}  // namespace ordwell::gui
