#pragma once
// The source editor: the display scan's colours applied as Scintilla styles, command help,
// tooltips, completion lists, folding of the dialect's blocks, Enter block completion, breakpoint
// and current-line markers.
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analysis/OutlineParser.h"
#include "core/editor/DisplayScan.h"
#include "gui/editor/EditorServices.h"

class QTimer;

namespace ordwell::gui {

class EditorControl : public QsciScintilla {
  Q_OBJECT
 public:
  // Marker numbers; the bits 1 << number are the markers of a line.
  enum Marker { BookmarkMarker = 0, BreakpointMarker = 1, BreakpointLineColour = 2, CurrentLineColour = 3, ManualRegionMarker = 4 };

  EditorControl(EditorServices services, QWidget* parent = nullptr);
  ~EditorControl() override;

  // The widget holds the text as UTF-8, so that every Windows-1252 character shows as itself and
  // nothing typed or pasted is replaced; the dialect's rules see it as 8-bit bytes.
  std::string_view Utf8View() const;  // valid until the next change of the text
  void SetUtf8Text(std::string_view text);
  // The dialect's text as 8-bit bytes (a character without a byte becomes '?'), with the line ends
  // the text holds (a file's CR LF stays; a line typed anew ends with a line feed).
  std::string Text8() const;
  void SetText8(const std::string& text);
  std::string LineText8(int line) const;

  void ApplyEditorSettings();

  // Breakpoint markers of the caret's line; returns whether the line has a breakpoint now.
  bool ToggleBreakpointAtCaret();
  void RemoveAllBreakpointMarkers();

  // Moves the caret to the start of a 1-based line, expanding what hides it, and highlights it.
  void GoToLineAndHighlight(int line);
  void InsertAtCaret(const std::string& text8);

  // The caret's 0-based line is reported on every move (the project's remembered line).
  void SetCaretLineListener(std::function<void(int line)> listener) { caretLineListener_ = std::move(listener); }

  // Results of the last display scan.
  int DefinitionLine() const { return scan_.help.DefinitionLine; }
  const std::string& DefinitionFile() const { return scan_.help.DefinitionFile; }
  const std::string& CurrentHelpPage() const { return scan_.help.CurrentHelpPage; }
  const std::string& StatusHelpText() const { return scan_.help.StatusHelpText; }
  const std::string& CompletionWord() const { return scan_.help.CompletionWord; }
  bool CompletionActive() const { return completionActive_; }

  // Outlining.
  OutlineParser& outlineParser() { return outline_; }
  bool OutliningEnabled() const { return outliningEnabled_; }
  bool AutomaticOutlining() const { return automaticOutlining_; }
  bool LineNumbersShown() const { return lineNumbersShown_; }
  bool HasSelection() const;
  void HideSelection();
  void StopHidingCurrent();
  void ToggleOutlining();
  void ToggleAllOutlining();
  void CollapseToDefinitions();
  void StopOutlining();
  void SetOutliningEnabled(bool enabled);
  void SetAutomaticOutlining(bool automatic);
  void SetLineNumbersShown(bool shown);
  bool IsHeaderCollapsed(int line) const;  // a fold header whose block is collapsed
  QString FoldCaption(int line) const;

  // Repaints everything with fresh classification (after the code model changed).
  void Reclassify();
  // Puts the caret's position and command help into the status bar (when the control becomes the
  // active one).
  void RefreshStatusBar();

 Q_SIGNALS:
  // A double-click in the margins toggled the breakpoint of this line.
  void breakpointToggledByMargin(int line, bool set);
  void contextMenuRequested(const QPoint& globalPos, bool inMargin);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  void Restyle();
  DisplayScanResult ScanRange(long first, long end, int firstLine, ScanState& state);
  void ApplyStyleColours();
  void UpdateCurrentLineHighlight();
  void OnCaretMoved();
  void ShowCaretStatus();
  // Characters and lines of the selection; counted again only when the selection moved.
  void CountSelection(CaretStatus& caret);
  void ShowStatusHelp(const QString& text);
  void ShowTooltip(int position, int x, int y);
  bool OpenCompletionList(char key);
  bool CompleteWordsAtCaret();
  // Items are 8-bit; entered: the bytes before the caret that the chosen item replaces.
  bool ShowCompletionList(long entered, const std::vector<std::string>& items8);
  void HandleEnterBefore();
  void HandleEnterAfter();
  void RefreshFoldLevels();
  void UpdateLineNumberWidth();
  void Collapse(int headerLine);
  void ToggleFold(int headerLine);
  bool IsMarginPoint(const QPoint& point) const;
  int CaretLine() const;
  std::string_view Utf8Line(int line) const;  // without its line end

  EditorServices services_;
  OutlineParser outline_;
  ScanState scan_;
  bool completionActive_ = false;
  int highlightedLine_ = -1;
  int wheelLines_ = 1;
  int wheelDelta_ = 0;  // the part of a wheel notch turned so far
  bool outliningEnabled_ = true;
  bool automaticOutlining_ = true;
  bool lineNumbersShown_ = true;
  int lineNumberDigits_ = 0;  // of the count the line-number margin was last made wide for
  std::vector<OutlineRegion> regions_;
  std::vector<std::string> captions_;  // caption per header line, by line
  QTimer* foldTimer_ = nullptr;
  // The styles applied last, to skip repainting when nothing changed.
  long styledStart_ = -1;
  std::vector<CharLook> styled_;
  bool restyling_ = false;
  // Enter handling between its two halves.
  struct PendingEnter;
  std::unique_ptr<PendingEnter> pendingEnter_;
  std::function<void(int)> caretLineListener_;
  // What this control last put into the status bar.
  QString statusHelpShown_;
  std::optional<CaretStatus> caretShown_;
  std::vector<std::pair<long, long>> selectionCounted_;  // the ranges the counts below are of
  int selectedCharacters_ = 0;
  int selectedLines_ = 0;
};

}  // namespace ordwell::gui
