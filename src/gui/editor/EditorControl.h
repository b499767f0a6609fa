#pragma once
// The source editor: Scintilla set up for the dialect, its text as 8-bit bytes, the margins, the
// mouse and the status bar. The display scan's colours and help (EditorStyling), folding
// (EditorOutlining), the keys' completion and Enter handling (EditorTyping) and the markers
// (EditorMarkers) live in helpers beside it, which reach the widget through the typed calls below.
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <string>
#include <utility>

#include "core/editor/DisplayScan.h"
#include "gui/editor/EditorMarkers.h"
#include "gui/editor/EditorOutlining.h"
#include "gui/editor/EditorServices.h"
#include "gui/editor/EditorStatus.h"
#include "gui/editor/EditorStyling.h"
#include "gui/editor/EditorTyping.h"

namespace ordwell::gui {

class EditorControl : public QsciScintilla {
  Q_OBJECT
 public:
  // Marker numbers; the bits 1 << number are the markers of a line.
  enum Marker {
    BookmarkMarker = 0,
    BreakpointMarker = 1,
    BreakpointLineColour = 2,
    CurrentLineColour = 3,
    ManualRegionMarker = 4
  };
  enum Margin { LineNumberMargin = 0, MarkerMargin = 1, FoldMargin = 2 };
  static constexpr int kFoldLevelBase = SC_FOLDLEVELBASE;
  static constexpr int kFoldHeaderFlag = SC_FOLDLEVELHEADERFLAG;
  static constexpr int kFoldLevelNumberMask = SC_FOLDLEVELNUMBERMASK;

  EditorControl(EditorServices services, QWidget* parent = nullptr);
  ~EditorControl() override;

  const EditorServices& services() const { return services_; }
  EditorOutlining& outlining() { return outlining_; }
  EditorMarkers& markers() { return markers_; }

  // The widget holds the text as UTF-8, so that every Windows-1252 character shows as itself and
  // nothing typed or pasted is replaced; the dialect's rules see it as 8-bit bytes.
  std::string_view Utf8View() const;  // valid until the next change of the text
  // A copy of the whole text, taken where it lies: Utf8View would first move the gap where the
  // typing happens to the end of the text, and the next key would move it back.
  std::string Utf8Copy() const;
  std::string_view Utf8Line(int line) const;  // without its line end
  void SetUtf8Text(std::string_view text);
  // The dialect's text as 8-bit bytes (a character without a byte becomes '?'), with the line ends
  // the text holds (a file's CR LF stays; a line typed anew ends with a line feed).
  std::string Text8() const;
  void SetText8(const std::string& text);
  std::string LineText8(int line) const;

  void ApplyEditorSettings();

  // Moves the caret to the start of a 1-based line, expanding what hides it, and highlights it.
  void GoToLineAndHighlight(int line);
  void InsertAtCaret(const std::string& text8);

  // The caret's 0-based line is reported on every move (the project's remembered line).
  void SetCaretLineListener(std::function<void(int line)> listener) { caretLineListener_ = std::move(listener); }

  // Results of the last display scan.
  const ScanState& scan() const { return styling_.scan(); }
  int DefinitionLine() const { return scan().help.DefinitionLine; }
  const std::string& DefinitionFile() const { return scan().help.DefinitionFile; }
  const std::string& CurrentHelpPage() const { return scan().help.CurrentHelpPage; }
  const std::string& StatusHelpText() const { return scan().help.StatusHelpText; }
  const std::string& CompletionWord() const { return scan().help.CompletionWord; }
  std::size_t CompletionWordStart() const { return scan().completionWordStart; }
  void ForgetCompletionWord() { styling_.scan().help.CompletionWord.clear(); }
  bool CompletionActive() const { return typing_.CompletionActive(); }

  bool LineNumbersShown() const { return lineNumbersShown_; }
  void SetLineNumbersShown(bool shown);
  void ShowFoldMargin(bool shown);

  // Repaints everything with fresh classification (after the code model changed).
  void Reclassify();
  // Runs the display scan over the lines on screen and applies its colours.
  void Restyle();
  // Puts the caret's position and command help into the status bar (when the control becomes the
  // active one).
  void RefreshStatusBar();

  // Typed forms of the Scintilla messages the control and its helpers send most.
  long Length() const { return SendScintilla(SCI_GETLENGTH); }
  long CaretPosition() const { return SendScintilla(SCI_GETCURRENTPOS); }
  int CaretLine() const { return LineOf(CaretPosition()); }
  int LineOf(long position) const { return static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, position)); }
  long LineStart(int line) const { return SendScintilla(SCI_POSITIONFROMLINE, line); }
  long SelectionStart() const { return SendScintilla(SCI_GETSELECTIONSTART); }
  long SelectionEnd() const { return SendScintilla(SCI_GETSELECTIONEND); }
  bool HasSelection() const { return SelectionStart() != SelectionEnd(); }
  void ReplaceSelection(const std::string& utf8) { SendScintilla(SCI_REPLACESEL, utf8.c_str()); }
  int LineHeight() const { return static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, 0L)); }
  int FoldLevel(int line) const { return static_cast<int>(SendScintilla(SCI_GETFOLDLEVEL, line)); }
  void SetFoldLevel(int line, int level) { SendScintilla(SCI_SETFOLDLEVEL, line, static_cast<long>(level)); }
  bool IsFoldHeader(int line) const { return (FoldLevel(line) & kFoldHeaderFlag) != 0; }
  bool FoldExpanded(int line) const { return SendScintilla(SCI_GETFOLDEXPANDED, line) != 0; }
  int FoldParent(int line) const { return static_cast<int>(SendScintilla(SCI_GETFOLDPARENT, line)); }
  int LastChild(int line) const { return static_cast<int>(SendScintilla(SCI_GETLASTCHILD, line, -1L)); }
  void ExpandFold(int line) { SendScintilla(SCI_FOLDLINE, line, static_cast<long>(SC_FOLDACTION_EXPAND)); }
  void ExpandAllFolds() { SendScintilla(SCI_FOLDALL, static_cast<long>(SC_FOLDACTION_EXPAND)); }
  // Collapses the block of a header line, showing caption (UTF-8) after it.
  void CollapseFold(int line, const QByteArray& caption);
  bool HasMarker(int line, Marker marker) const { return (SendScintilla(SCI_MARKERGET, line) & (1 << marker)) != 0; }
  void AddMarker(int line, Marker marker) { SendScintilla(SCI_MARKERADD, line, static_cast<long>(marker)); }
  void DeleteMarker(int line, Marker marker) { SendScintilla(SCI_MARKERDELETE, line, static_cast<long>(marker)); }
  void DeleteAllMarkers(Marker marker) { SendScintilla(SCI_MARKERDELETEALL, static_cast<long>(marker)); }
  bool CompletionListShown() const { return SendScintilla(SCI_AUTOCACTIVE) != 0; }
  // entered: the bytes before the caret that the chosen item replaces; items separated by '\n'.
  void ShowCompletionList(long entered, const std::string& utf8Items);
  // Enter's block completion: closing text at the caret, then the indentation before it, in one undo step.
  void InsertAfterEnter(const std::string& closingUtf8, const std::string& indentUtf8);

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
  void ApplyStyleColours();
  void OnCaretMoved();
  void UpdateLineNumberWidth();
  bool IsMarginPoint(const QPoint& point) const;

  EditorServices services_;
  EditorStyling styling_{*this};
  EditorOutlining outlining_{*this};
  EditorMarkers markers_{*this};
  EditorTyping typing_{*this};
  EditorStatus status_{*this};
  int wheelLines_ = 1;
  int wheelDelta_ = 0;  // the part of a wheel notch turned so far
  bool lineNumbersShown_ = true;
  int lineNumberDigits_ = 0;  // of the count the line-number margin was last made wide for
  std::function<void(int)> caretLineListener_;
};

}  // namespace ordwell::gui
