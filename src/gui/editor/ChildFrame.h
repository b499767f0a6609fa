#pragma once
// The tab page of one source document: its view and its document.
#include <QWidget>

#include "core/project/DocumentHost.h"

namespace ordwell {
class PluginEvents;
}

namespace ordwell::gui {

class Doc;
class View;
class ViewHost;

class ChildFrame : public QWidget, public SourceDocument {
  Q_OBJECT
 public:
  ChildFrame(ViewHost& host, PluginEvents* plugins, QWidget* parent = nullptr);

  Doc* doc() const { return doc_; }
  View* view() const { return view_; }

  // What the core reads of an open document.
  std::string Path() const override;
  bool HasFile() const override;
  std::string Title() const override;
  bool IsModified() const override;
  std::string Text() const override;
  std::vector<int> BreakpointRows() const override;
  bool Save() override;
  bool SaveAs(const std::string& path) override;
  void PauseOutsideChangeCheck(bool paused) override;

 Q_SIGNALS:
  // Save() of a document without a file asks for a name.
  void saveAsRequested(ChildFrame* frame, bool* saved);

 private:
  View* view_ = nullptr;
  Doc* doc_ = nullptr;
};

}  // namespace ordwell::gui
