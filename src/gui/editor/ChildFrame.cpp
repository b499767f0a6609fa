/*
 * Joins one View and one Doc into a tab page and answers the core's questions about an open
 * document by passing them on. The Doc works on the View's editor control, so the View is made
 * first and gets its Doc afterwards. The text and breakpoints come from the View; path, title and
 * modified state come from the Doc.
 */
#include "gui/editor/ChildFrame.h"

#include <QVBoxLayout>

#include "gui/app/QtText.h"
#include "gui/editor/Doc.h"
#include "gui/editor/EditorControl.h"
#include "gui/editor/View.h"
#include "gui/editor/ViewHost.h"

namespace ordwell::gui {

ChildFrame::ChildFrame(ViewHost& host, PluginEvents* plugins, QWidget* parent) : QWidget(parent) {
  view_ = new View(host, this);
  doc_ = new Doc(*view_->control(), host.project(), host.settings(), host.prompter(), plugins, this);
  view_->SetDocument(doc_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);
  setFocusProxy(view_);
}

std::string ChildFrame::Path() const { return doc_->path(); }

bool ChildFrame::HasFile() const { return doc_->hasFile(); }

std::string ChildFrame::Title() const {
  QString title = doc_->title();
  // "main.qxa *" comes back as "main.qxa".
  if (title.endsWith(" *")) title.chop(2);
  return ToUtf8(title);
}

bool ChildFrame::IsModified() const { return doc_->isModified(); }
std::string ChildFrame::Text() const { return view_->control()->Text8(); }
std::vector<int> ChildFrame::BreakpointRows() const { return view_->breakpoints(); }

bool ChildFrame::Save() {
  if (doc_->hasFile()) return doc_->Save(doc_->path());
  bool saved = false;
  // saved stays false unless a slot sets it before the emit returns, so the connection has to be a
  // direct one.
  Q_EMIT saveAsRequested(this, &saved);
  return saved;
}

bool ChildFrame::SaveAs(const std::string& path) { return doc_->Save(path); }
void ChildFrame::PauseOutsideChangeCheck(bool paused) { doc_->SetReloadDeclined(paused); }

}  // namespace ordwell::gui
