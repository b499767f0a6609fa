#pragma once
// The folding of one editor control: fold levels from the outline parser's regions of the dialect's
// blocks, kept up to date line by line as the text is edited, the captions shown on collapsed
// blocks, selections hidden by hand, and the outlining commands of the Edit menu.
#include <QObject>
#include <QString>

#include "core/analysis/OutlineParser.h"

class QTimer;

namespace ordwell {
struct EditorSettings;
}

namespace ordwell::gui {

class EditorControl;

class EditorOutlining : public QObject {
  Q_OBJECT
 public:
  explicit EditorOutlining(EditorControl& control);

  OutlineParser& parser() { return parser_; }
  bool Enabled() const { return enabled_; }
  bool Automatic() const { return automatic_; }

  // The block types the settings switch on; no type means no automatic outlining.
  void ApplySettings(const EditorSettings& settings);
  // An edit is about to insert length bytes at position, or to delete those from position on.
  void BeforeEdit(long position, long length, bool deleting);
  // The text changed: the fold levels follow a moment after the typing stops.
  void TextChanged();
  // The fold levels of the lines edited since the last refresh, and of those whose blocks the edits
  // opened, closed or moved.
  void RefreshEdited();
  // Fold levels anew from the whole text.
  void Refresh();

  bool IsHeaderCollapsed(int line) const;  // a fold header whose block is collapsed
  QString Caption(int line) const;
  void ToggleFold(int headerLine);

  void HideSelection();
  void StopHidingCurrent();
  void Toggle();
  void ToggleAll();
  void CollapseToDefinitions();
  void Stop();
  void SetEnabled(bool enabled);
  void SetAutomatic(bool automatic);

 private:
  void Collapse(int headerLine);
  // Gives the lines [first, end) the parser's levels where the editor's differ.
  void ApplyLevels(int first, int end);

  EditorControl& control_;
  OutlineParser parser_;
  // What the edits since the last refresh left alone: the lines before the first edited one and the
  // bytes at the end. Nothing is known (a whole refresh is due) while levelsKnown_ is false.
  bool levelsKnown_ = false;
  bool handHidden_ = false;  // a selection was hidden by hand; a whole refresh takes its levels away
  int firstEditedLine_ = 0;
  long unchangedTail_ = 0;
  QTimer* timer_ = nullptr;
  bool enabled_ = true;
  bool automatic_ = true;
};

}  // namespace ordwell::gui
