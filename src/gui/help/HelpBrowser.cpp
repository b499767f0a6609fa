/*
 * Keeps the list of open help tabs and wires each view's signals to the document area and to its
 * own signals. Tab changes, finished navigations and closing all lead to UpdateExampleSource,
 * which reads the example from the active view and reports it only when it differs from the last
 * one. Pages of other kinds may share the area; they count as having no example.
 */
#include "gui/help/HelpBrowser.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <algorithm>

#include "core/app/EditorSettings.h"
#include "core/project/ProjectPaths.h"
#include "gui/app/DocumentArea.h"
#include "gui/app/QtText.h"
#include "gui/help/CHelp.h"
#include "gui/help/HelpFrame.h"

namespace ordwell::gui {
namespace {
const char* const kOpenFilter =
    "HTML Files (*.htm *.html);;Text Files (*.txt);;GIF Files (*.gif);;JPEG Files (*.jpg *.jpeg);;"
    "AU Files (*.au);;AIFF Files (*.aif *.aiff);;XBM Files (*.xbm);;All Files (*)";
}

HelpBrowser::HelpBrowser(const EditorSettings& settings, DocumentArea& area, QObject* parent)
    : QObject(parent), settings_(settings), area_(area) {
  connect(&area_, &DocumentArea::activePageChanged, this, [this] {
    UpdateExampleSource();
    Q_EMIT activeViewChanged();
  });
  connect(&area_, &DocumentArea::closeRequested, this, [this](QWidget* page) {
    if (auto* frame = qobject_cast<HelpFrame*>(page)) CloseFrame(frame);
  });
}

HelpFrame* HelpBrowser::OpenInNewTab(const std::string& path) {
  // The signals are connected and the tab activated before Navigate, because the first
  // navigationCompleted arrives during that call: it sets the caption and needs this tab to be
  // active for its example to be picked up. If the path cannot be read, the caption stays "Help".
  auto* frame = new HelpFrame(&area_);
  CHelp* view = frame->view();
  connect(frame, &HelpFrame::closeRequested, this, &HelpBrowser::CloseFrame);
  connect(view, &CHelp::externalLinkRequested, this, [](const QUrl& url) { QDesktopServices::openUrl(url); });
  connect(view, &CHelp::firstExampleShown, this, &HelpBrowser::firstExampleShown);
  connect(view, &CHelp::navigationCompleted, this, [this, frame] {
    const QString caption = frame->view()->Caption();
    if (!caption.isEmpty()) area_.SetTitle(frame, caption);
    UpdateExampleSource();
    Q_EMIT activeViewChanged();
  });
  frames_.push_back(frame);
  area_.AddPage(frame, "Help");
  area_.Activate(frame);
  frame->setFocus();
  view->Navigate(path);
  return frame;
}

void HelpBrowser::OpenCommandHelp(const std::string& path) {
  // Past this test frames_ holds at least one tab, so front() is valid.
  if (settings_.OpenHelpInNewTab || frames_.empty()) {
    OpenInNewTab(path);
    return;
  }
  HelpFrame* first = frames_.front();
  first->view()->Navigate(path);
  area_.Activate(first);
  first->setFocus();
}

void HelpBrowser::OpenWithDialog() {
  CHelp* view = ActiveView();
  if (!view) return;
  // The dialog starts in the directory of the page shown; cancelling returns an empty name and
  // leaves the page as it is.
  const QString chosen =
      QFileDialog::getOpenFileName(area_.window(), "Open", ToQString(DirectoryOf(view->PagePath())), kOpenFilter);
  if (!chosen.isEmpty()) view->Navigate(ToUtf8(chosen));
}

void HelpBrowser::CloseFrame(HelpFrame* frame) {
  const auto it = std::find(frames_.begin(), frames_.end(), frame);
  // A frame that is not listed, such as one already closed, is ignored.
  if (it == frames_.end()) return;
  frames_.erase(it);
  area_.RemovePage(frame);
  // Deletion waits for the event loop, since the request may come from a key press the frame's own
  // view is still handling.
  frame->deleteLater();
  UpdateExampleSource();
}

HelpFrame* HelpBrowser::ActiveFrame() const { return qobject_cast<HelpFrame*>(area_.ActivePage()); }

CHelp* HelpBrowser::ActiveView() const {
  HelpFrame* frame = ActiveFrame();
  return frame ? frame->view() : nullptr;
}

void HelpBrowser::UpdateExampleSource() {
  CHelp* view = ActiveView();
  const std::string source = view ? view->exampleSource() : std::string();
  // Moving between two tabs with the same example, or with none, sends no signal.
  if (source == exampleSource_) return;
  exampleSource_ = source;
  Q_EMIT exampleSourceChanged(exampleSource_);
}

}  // namespace ordwell::gui
