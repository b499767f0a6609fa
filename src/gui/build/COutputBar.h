#pragma once
// The "Output" pane: the rows of builds and project operations in a grid, a toolbar that counts
// and filters them by kind, copy, write to file and clear, and a double-click that opens the line
// a row names.
#include <QDockWidget>
#include <functional>

#include "core/build/CompilerDriver.h"
#include "core/build/OutputList.h"

class QAction;
class QTableWidget;

namespace ordwell::gui {

class COutputBar : public QDockWidget, public BuildOutputPane {
  Q_OBJECT
 public:
  // showOutputWindow: the setting ShowOutputWindow (read when a row arrives).
  COutputBar(const bool& showOutputWindow, QWidget* parent = nullptr);

  // BuildOutputPane, on the user-interface thread.
  void AddOutputMessage(const std::string& text, OutputKind kind) override;
  void Clear() override;
  void ShowForBuild(bool programRuns) override;

  const OutputList& list() const { return list_; }
  QTableWidget* grid() const { return grid_; }
  QAction* toggle(OutputKind kind) const;
  void Copy();
  void WriteToFile();

  // The Line column of a new row; when unset, the number its text names.
  std::function<std::string(const std::string& text)> lineColumn;
  // The file Write to File writes; empty when cancelled. Replaceable so that tests never block.
  std::function<QString()> chooseOutputFile;

 Q_SIGNALS:
  // A double-click on a row that names a line: the build-source line (from 1) to open.
  void buildLineActivated(int buildLine);

 private:
  void Rebuild();
  void AppendRow(const OutputRow& row);
  void UpdateCaptions();
  void ShowContextMenu(const QPoint& position);

  const bool& showOutputWindow_;
  OutputList list_;
  QTableWidget* grid_;
  QAction* toggles_[3];
  QAction* copy_;
  QAction* save_;
  bool openedByBuild_ = false;
};

}  // namespace ordwell::gui
