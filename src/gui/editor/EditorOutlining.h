#pragma once
// The folding of one editor control: fold levels from the outline parser's regions of the dialect's
// blocks, the captions shown on collapsed blocks, selections hidden by hand, and the outlining
// commands of the Edit menu.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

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
  // The text changed: the fold levels follow a moment after the typing stops.
  void TextChanged();
  // Fold levels and captions anew from the whole text.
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

  EditorControl& control_;
  OutlineParser parser_;
  std::vector<OutlineRegion> regions_;
  std::vector<std::string> captions_;  // caption per header line, by line
  QTimer* timer_ = nullptr;
  bool enabled_ = true;
  bool automatic_ = true;
};

}  // namespace ordwell::gui
