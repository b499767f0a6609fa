#include "gui/editor/EditorOutlining.h"

#include <QTimer>
#include <algorithm>
#include <limits>

#include "core/app/EditorSettings.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {

namespace {
constexpr int kNoEdit = std::numeric_limits<int>::max();
}

EditorOutlining::EditorOutlining(EditorControl& control) : control_(control) {
  timer_ = new QTimer(this);
  timer_->setSingleShot(true);
  timer_->setInterval(150);
  connect(timer_, &QTimer::timeout, this, &EditorOutlining::RefreshEdited);
}

void EditorOutlining::ApplySettings(const EditorSettings& settings) {
  parser_.RemoveAllBlockTypes();
  for (auto& type : EnabledBlockTypes(settings)) parser_.AddBlockType(std::move(type));
  automatic_ = !parser_.blockTypes().empty();
  levelsKnown_ = false;
}

void EditorOutlining::BeforeEdit(long position, long length, bool deleting) {
  // Lines before the edit keep their numbers; bytes after it stay at the end of the text.
  firstEditedLine_ = std::min(firstEditedLine_, control_.LineOf(position));
  unchangedTail_ = std::min(unchangedTail_, control_.length() - position - (deleting ? length : 0));
}

void EditorOutlining::TextChanged() {
  if (enabled_ && automatic_) timer_->start();
}

void EditorOutlining::RefreshEdited() {
  if (!enabled_ || !automatic_) return;
  if (!levelsKnown_ || handHidden_) return Refresh();
  if (firstEditedLine_ == kNoEdit) return;
  // The edited lines run from the first edited one to the one where the unchanged end begins; the
  // lines after it are those after the edited ones before.
  const int lines = control_.lines();
  const long length = control_.length();
  const int first = firstEditedLine_;
  const int last = control_.LineOf(std::max(0L, length - unchangedTail_));
  const int after = lines - 1 - last;
  const int removed = static_cast<int>(parser_.levels().size()) - first - after;
  if (first > last || removed < 0) return Refresh();
  const long start = control_.LineStart(first);
  const long end = last + 1 < lines ? control_.LineStart(last + 1) : length;
  const LineSpan changed = parser_.Update(
      first, removed, last + 1 - first,
      control_.Utf8View().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
  firstEditedLine_ = kNoEdit;
  unchangedTail_ = length;
  if (static_cast<int>(parser_.levels().size()) != lines) return Refresh();  // lone carriage returns
  // The parser reports every edited line among the changed ones: the edit component gives the lines
  // it makes the level of a neighbour, so each must be told its own.
  ApplyLevels(changed.first, changed.end);
}

void EditorOutlining::Refresh() {
  if (!enabled_ || !automatic_) return;
  parser_.Parse(control_.Utf8View());
  levelsKnown_ = true;
  handHidden_ = false;
  firstEditedLine_ = kNoEdit;
  unchangedTail_ = control_.length();
  control_.DeleteAllMarkers(EditorControl::ManualRegionMarker);
  ApplyLevels(0, control_.lines());
}

void EditorOutlining::ApplyLevels(int first, int end) {
  const std::vector<FoldLevel>& levels = parser_.levels();
  // A text with lone carriage returns has more lines in the editor than line feeds.
  end = std::min({end, control_.lines(), static_cast<int>(levels.size())});
  for (int line = std::max(first, 0); line < end; ++line) {
    const FoldLevel& fold = levels[static_cast<std::size_t>(line)];
    const bool header = fold.header >= 0;
    const int level = (EditorControl::kFoldLevelBase + fold.depth) | (header ? EditorControl::kFoldHeaderFlag : 0);
    const int current = control_.FoldLevel(line);
    if ((current & (EditorControl::kFoldLevelNumberMask | EditorControl::kFoldHeaderFlag)) != level) {
      // A collapsed block that is no block any more opens, or its lines would stay hidden.
      if (!header && (current & EditorControl::kFoldHeaderFlag) && !control_.FoldExpanded(line))
        control_.ExpandFold(line);
      control_.SetFoldLevel(line, level);
    }
  }
}

QString EditorOutlining::Caption(int line) const {
  // A block of the automatic outline shows its type's caption; a selection hidden by hand, dots.
  const std::vector<FoldLevel>& levels = parser_.levels();
  if (!automatic_ || line < 0 || line >= static_cast<int>(levels.size()) ||
      control_.HasMarker(line, EditorControl::ManualRegionMarker))
    return "...";
  const int type = levels[static_cast<std::size_t>(line)].header;
  const std::vector<OutlineBlockType>& types = parser_.blockTypes();
  return type >= 0 && type < static_cast<int>(types.size()) ? ToQString(types[static_cast<std::size_t>(type)].caption)
                                                            : QString("...");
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
  handHidden_ = true;  // the next refresh of the automatic outline gives every line its level again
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
  levelsKnown_ = false;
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
