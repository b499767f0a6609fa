/*
 * Stacks the view over its find bar and passes focus given to the frame on to the view. Escape
 * there only emits a request with this frame; closing is the receiver's work.
 */
#include "gui/help/HelpFrame.h"

#include <QVBoxLayout>

#include "gui/help/CHelp.h"
#include "gui/help/HelpFindBar.h"

namespace ordwell::gui {

HelpFrame::HelpFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("helpFrame");
  view_ = new CHelp(this);
  findBar_ = new HelpFindBar(*view_, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(view_, 1);
  layout->addWidget(findBar_);
  setFocusProxy(view_);
  connect(view_, &CHelp::escapePressed, this, [this] { Q_EMIT closeRequested(this); });
}

}  // namespace ordwell::gui
