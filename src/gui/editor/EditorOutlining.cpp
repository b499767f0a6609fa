#include "gui/editor/EditorOutlining.h"

#include <QTimer>

#include "core/app/EditorSettings.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {

EditorOutlining::EditorOutlining(EditorControl& control) : control_(control) {
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(150);
  connect(timer_, &QTimer::timeout, this, &EditorOutlining::Refresh);
}

void EditorOutlining::ApplySettings(const EditorSettings& settings) {
  parser_.RemoveAllBlockTypes();
  for (auto& type : EnabledBlockTypes(settings)) parser_.AddBlockType(std::move(type));
  automatic_ = !parser_.blockTypes().empty();
}

void EditorOutlining::TextChanged() {
  if (enabled_ && automatic_) timer_->start();
}

void EditorOutlining::Refresh() {
  if (!enabled_ || !automatic_) return;
  regions_ = parser_.FindRegions(control_.Utf8View());
  const int count = control_.lines();
  std::vector<int> depthChange(static_cast<std::size_t>(count) + 2, 0);
  std::vector<bool> header(static_cast<std::size_t>(count) + 1, false);
  captions_.assign(static_cast<std::size_t>(count) + 1, std::string());
  for (const OutlineRegion& region : regions_) {
    const int startLine = control_.LineOf(static_cast<long>(region.start));
    const int endLine = control_.LineOf(static_cast<long>(region.end));
    if (endLine <= startLine) continue;
    const auto start = static_cast<std::size_t>(startLine);
    header[start] = true;
    if (captions_[start].empty()) captions_[start] = region.caption;
    ++depthChange[start + 1];
    --depthChange[static_cast<std::size_t>(endLine) + 1];
  }
  control_.DeleteAllMarkers(EditorControl::ManualRegionMarker);
  int depth = 0;
  for (int line = 0; line < count; ++line) {
    const auto at = static_cast<std::size_t>(line);
    depth += depthChange[at];
    const int level = (EditorControl::kFoldLevelBase + depth) | (header[at] ? EditorControl::kFoldHeaderFlag : 0);
    const int current = control_.FoldLevel(line);
    if ((current & (EditorControl::kFoldLevelNumberMask | EditorControl::kFoldHeaderFlag)) != level) {
      // A collapsed block that is no block any more opens, or its lines would stay hidden.
      if (!header[at] && (current & EditorControl::kFoldHeaderFlag) && !control_.FoldExpanded(line))
        control_.ExpandFold(line);
      control_.SetFoldLevel(line, level);
    }
  }
}

QString EditorOutlining::Caption(int line) const {
  if (line >= 0 && line < static_cast<int>(captions_.size()) && !captions_[static_cast<std::size_t>(line)].empty())
    return ToQString(captions_[static_cast<std::size_t>(line)]);
  return "...";
}

bool EditorOutlining::IsHeaderCollapsed(int line) const {
  return control_.IsFoldHeader(line) && !control_.FoldExpanded(line);
}

void EditorOutlining::Collapse(int line) {
  if (!control_.FoldExpanded(line)) return;
  control_.CollapseFold(line, Caption(line).toUtf8());
}

void EditorOutlining::ToggleFold(int line) {
  if (control_.FoldExpanded(line))
    Collapse(line);
  else
    control_.ExpandFold(line);
}

void EditorOutlining::HideSelection() {
  if (!control_.HasSelection()) return;
  const int first = control_.LineOf(control_.SelectionStart());
  const long end = control_.SelectionEnd();
  int last = control_.LineOf(end);
  if (last > first && control_.LineStart(last) == end) --last;  // ends at a line start
  if (last <= first) return;
  control_.SetFoldLevel(first, control_.FoldLevel(first) | EditorControl::kFoldHeaderFlag);
  for (int line = first + 1; line <= last; ++line) control_.SetFoldLevel(line, control_.FoldLevel(line) + 1);
  control_.AddMarker(first, EditorControl::ManualRegionMarker);
  if (static_cast<int>(captions_.size()) > first) captions_[static_cast<std::size_t>(first)].clear();
  Collapse(first);
}

void EditorOutlining::StopHidingCurrent() {
  if (!control_.HasSelection() || automatic_) return;
  const int first = control_.LineOf(control_.SelectionStart());
  const int last = control_.LineOf(control_.SelectionEnd());
  for (int line = last; line >= first; --line) {
    if (!control_.HasMarker(line, EditorControl::ManualRegionMarker)) continue;
    control_.ExpandFold(line);
    const int lastChild = control_.LastChild(line);
    for (int child = line + 1; child <= lastChild; ++child) control_.SetFoldLevel(child, control_.FoldLevel(child) - 1);
    control_.SetFoldLevel(line, control_.FoldLevel(line) & ~EditorControl::kFoldHeaderFlag);
    control_.DeleteMarker(line, EditorControl::ManualRegionMarker);
  }
}

void EditorOutlining::Toggle() {
  if (control_.HasSelection()) {
    const int first = control_.LineOf(control_.SelectionStart());
    const int last = control_.LineOf(control_.SelectionEnd());
    bool any = false;
    for (int line = first; line <= last; ++line) {
      if (control_.IsFoldHeader(line)) {
        ToggleFold(line);
        any = true;
      }
    }
    if (any) return;
  }
  int line = control_.LineOf(control_.CaretPosition());
  if (!control_.IsFoldHeader(line)) line = control_.FoldParent(line);
  if (line >= 0) ToggleFold(line);
}

void EditorOutlining::ToggleAll() {
  for (int line = control_.lines() - 1; line >= 0; --line)
    if (control_.IsFoldHeader(line)) ToggleFold(line);
}

void EditorOutlining::CollapseToDefinitions() {
  automatic_ = true;
  Refresh();
  ToggleAll();
}

void EditorOutlining::Stop() {
  automatic_ = false;
  timer_->stop();
  control_.ExpandAllFolds();
  for (int line = 0; line < control_.lines(); ++line) control_.SetFoldLevel(line, EditorControl::kFoldLevelBase);
  control_.DeleteAllMarkers(EditorControl::ManualRegionMarker);
  regions_.clear();
  captions_.clear();
}

void EditorOutlining::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  control_.ShowFoldMargin(enabled);
  if (enabled)
    Refresh();
  else
    control_.ExpandAllFolds();
  control_.viewport()->update();
}

void EditorOutlining::SetAutomatic(bool automatic) {
  automatic_ = automatic;
  if (automatic) Refresh();
}

}  // namespace ordwell::gui
