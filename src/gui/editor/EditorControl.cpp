/*
 * Sets up a Scintilla widget as the source editor and shares its work among helpers: styling_
 * colours, outlining_ folds, markers_ marks lines, typing_ handles keys and status_ fills the
 * status bar. The widget holds UTF-8, and the functions ending in 8 convert from and to
 * Windows-1252. An edit is announced to outlining_ before it happens; the UI update that follows
 * drops the old scan, adjusts the line-number margin, tells outlining_ that the text changed and
 * then restyles. ApplyEditorSettings repeats this for a new font, new colours or new tab settings.
 */
#include "gui/editor/EditorControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QKeyEvent>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

#include "core/app/EditorSettings.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorAccessibility.h"
#include "gui/editor/EditorColours.h"

namespace ordwell::gui {
namespace {

constexpr int kFoldMarginWidth = 20;
constexpr int kFirstLineNumberWidth = 30;  // the narrowest line-number margin
constexpr int kLineNumberPadding = 8;

// Scintilla keeps red in the lowest byte: (255, 0, 0) gives 0x0000FF and (0, 0, 255) gives
// 0xFF0000.
long Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

EditorControl::EditorControl(EditorServices services, QWidget* parent)
    : QsciScintilla(parent), services_(std::move(services)) {
  InstallEditorAccessibility();
  setUtf8(true);                    // the widget draws 8-bit text as Latin-1, which shows 0x80-0x9F as boxes
  SendScintilla(SCI_SETLEXER, 0L);  // styles come from the display scan
  setEolMode(EolUnix);
  // Pasted CR LF text becomes LF like the rest of the document, so line ends never mix through a
  // paste.
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
  setAutoIndent(true);
  // The component's own word sources stay off; lists appear only through ShowCompletionList.
  setAutoCompletionSource(AcsNone);
  setBraceMatching(NoBraceMatch);
  setWrapMode(WrapNone);

  setMarginType(LineNumberMargin, NumberMargin);
  UpdateLineNumberWidth();
  setMarginMarkerMask(LineNumberMargin, 0);
  setMarginType(MarkerMargin, SymbolMargin);
  setMarginWidth(MarkerMargin, 16);
  // Scintilla paints a marker that is in no margin's mask as the background of its whole line.
  // Adding a line-colour marker to this mask would turn it into a margin symbol.
  setMarginMarkerMask(MarkerMargin, (1 << BookmarkMarker) | (1 << BreakpointMarker));
  SendScintilla(SCI_SETMARGINTYPEN, FoldMargin, 0L);
  SendScintilla(SCI_SETMARGINMASKN, FoldMargin, static_cast<long>(SC_MASK_FOLDERS));
  ShowFoldMargin(true);
  // Without this, Scintilla sends no click notification for the margin, and folds could not be
  // toggled with the mouse.
  SendScintilla(SCI_SETMARGINSENSITIVEN, FoldMargin, 1L);
  markers_.Define();
  SendScintilla(SCI_SETFOLDFLAGS, 16L);  // a line under a collapsed block
  SendScintilla(SCI_FOLDDISPLAYTEXTSETSTYLE, static_cast<long>(SC_FOLDDISPLAYTEXT_BOXED));
  SendScintilla(SCI_SETMOUSEDWELLTIME, 500L);
  // The default separator is a space, which would split an item that contains one.
  SendScintilla(SCI_AUTOCSETSEPARATOR, static_cast<long>('\n'));
  SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
  SendScintilla(SCI_AUTOCSETORDER, 2L);  // items stay in the order given
  // A single match is still offered in the list instead of being inserted unasked.
  SendScintilla(SCI_AUTOCSETCHOOSESINGLE, 0L);

  // The notifications of an edit itself cost a pass over the whole text in the Qt port (for
  // accessibility), so a 100,000-line file would lag on every key; those sent before it carry where
  // it happens, which is all the outline needs, and the content flag of the UI update says the rest.
  SendScintilla(SCI_SETMODEVENTMASK, static_cast<long>(SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE));
  connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
          [this](int position, int type, const char*, int length, int, int, int, int, int, int) {
            // The mask lets only the two "before" kinds through, so a change without the delete
            // flag is an insertion.
            outlining_.BeforeEdit(position, length, (type & SC_MOD_BEFOREDELETE) != 0);
          });
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    // Caret moves and scrolling also arrive here, without the content flag; they need no new scan
    // or outline. After an edit the scan has to be dropped before Restyle below, or the old
    // colours would be used for the new text.
    if (updated & SC_UPDATE_CONTENT) {
      styling_.Invalidate();
      UpdateLineNumberWidth();
      outlining_.TextChanged();
    }
    OnCaretMoved();
    Restyle();
  });
  connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) {
    Restyle();
    // Scintilla keeps asking until its styled end reaches the position. If Restyle stopped short
    // of it, the end is moved there by hand to stop the repeated requests.
    if (SendScintilla(SCI_GETENDSTYLED) < position) SendScintilla(SCI_STARTSTYLING, static_cast<long>(position), 0L);
  });
  connect(this, &QsciScintillaBase::SCN_DWELLSTART, this,
          [this](int position, int x, int y) { styling_.ShowTooltip(position, x, y); });
  connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [](int, int, int) { QToolTip::hideText(); });
  connect(this, &QsciScintillaBase::SCN_MARGINCLICK, this, [this](int position, int, int margin) {
    // Clicks in the other margins do nothing here; breakpoints are toggled by a double click.
    if (margin != FoldMargin) return;
    const int line = LineOf(position);
    if (IsFoldHeader(line)) outlining_.ToggleFold(line);
  });
}

EditorControl::~EditorControl() = default;

std::string_view EditorControl::Utf8View() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  // Asking for this pointer makes Scintilla close the gap in its buffer, which can move much of a
  // large text. The view points into that buffer and is valid only until the text next changes, so
  // callers that need it longer must copy it.
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return data ? std::string_view(data, static_cast<std::size_t>(length)) : std::string_view();
}

std::string EditorControl::Utf8Copy() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  // The text lies in two pieces around the gap: with 10 bytes and the gap at 4, the loop copies
  // bytes 0 to 3 and then 4 to 9. With the gap at either end, one piece is empty and is skipped.
  const long gap = std::clamp(SendScintilla(SCI_GETGAPPOSITION), 0L, length);
  std::string text;
  text.reserve(static_cast<std::size_t>(length));
  // Neither part spans the gap, so neither request moves it.
  for (const auto& [start, size] : {std::pair{0L, gap}, std::pair{gap, length - gap}}) {
    if (size == 0) continue;
    const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, start, size));
    if (data) text.append(data, static_cast<std::size_t>(size));
  }
  return text;
}

std::string EditorControl::Text8() const { return Cp1252FromUtf8(Utf8View()); }

void EditorControl::SetText8(const std::string& text) { SetUtf8Text(Utf8FromCp1252(text)); }

void EditorControl::SetUtf8Text(std::string_view text) {
  // Appending by length keeps NUL bytes, which a zero-terminated text would cut off.
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
  // Otherwise Undo could take the user back to the text from before the load.
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_GOTOPOS, 0L);
  // Scan, margin and outline are brought up to date here rather than at the next UI update, so
  // callers can rely on them at once.
  styling_.Invalidate();
  UpdateLineNumberWidth();
  outlining_.Refresh();
}

std::string_view EditorControl::Utf8Line(int line) const {
  const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
  // Scintilla answers -1 for the start of a line past the end, which gives an empty view. The end
  // position leaves out the line break.
  if (start < 0 || end < start) return {};
  return Utf8View().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::string EditorControl::LineText8(int line) const { return Cp1252FromUtf8(Utf8Line(line)); }

// ---- Settings and colours ------------------------------------------------------------------

void EditorControl::ApplyEditorSettings() {
  const EditorSettings& s = *services_.settings;
  QFont font(ToQString(s.EditorFontFace));
  font.setPointSize(s.EditorFontSize > 0 ? s.EditorFontSize : 10);
  font.setStyleHint(QFont::TypeWriter);
  font.setWeight(QFont::Normal);
  // Scintilla is given the family that Qt really found, so a missing font is replaced by the same
  // substitute in the text and in Qt's measurements.
  const QByteArray family = QFontInfo(font).family().toLatin1();
  SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
  SendScintilla(SCI_STYLESETSIZE, STYLE_DEFAULT, static_cast<long>(font.pointSize()));
  setMarginsFont(font);

  outlining_.ApplySettings(s);

  // Zero keeps the present number of lines per notch, and a negative setting means one line.
  if (s.MouseScroll > 0)
    wheelLines_ = s.MouseScroll;
  else if (s.MouseScroll < 0)
    wheelLines_ = 1;
  setTabWidth(s.TabWidth > 0 ? s.TabWidth : 4);
  setIndentationsUseTabs(!s.ReplaceTabs);
  // Comes after the font, because the SCI_STYLECLEARALL inside copies the default style, font
  // included, to all the others.
  ApplyStyleColours();
  lineNumberDigits_ = 0;  // the font may have changed
  UpdateLineNumberWidth();

  markers_.ApplySettings();

  styling_.Invalidate();
  outlining_.Refresh();
  Restyle();
}

void EditorControl::ApplyStyleColours() {
  const QPalette palette = QApplication::palette();
  const EditorColours colours = EditorColoursFor(*services_.settings, palette);
  SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, colours.text[0]);
  SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, colours.background);
  // Resets every style to the default one, so the colours of single styles have to be set after
  // it.
  SendScintilla(SCI_STYLECLEARALL);
  for (int c = 0; c < kTextClassCount; ++c) {
    const QColor& fore = colours.text[static_cast<std::size_t>(c)];
    SendScintilla(SCI_STYLESETFORE, c, fore);
    SendScintilla(SCI_STYLESETBACK, c, colours.background);
    // Each text class has a twin style with the kRedBackground bit set: the same text colour on
    // red. This works only while no class number uses that bit itself.
    SendScintilla(SCI_STYLESETFORE, c | kRedBackground, fore);
    SendScintilla(SCI_STYLESETBACK, c | kRedBackground, Rgb(255, 0, 0));
  }
  SendScintilla(SCI_STYLESETFORE, STYLE_LINENUMBER, colours.marginText);
  SendScintilla(SCI_STYLESETBACK, STYLE_LINENUMBER, colours.margin);
  setMarginsBackgroundColor(colours.margin);
  setMarginsForegroundColor(colours.marginText);
  setFoldMarginColors(colours.margin, colours.margin);
  SendScintilla(SCI_MARKERSETBACK, BreakpointLineColour, colours.breakpointLine);
  SendScintilla(SCI_MARKERSETBACK, CurrentLineColour, colours.currentLine);
  setCaretForegroundColor(colours.text[0]);
  // Selection colours follow the application's palette, not the editor settings.
  SendScintilla(SCI_SETSELFORE, 1L, palette.color(QPalette::HighlightedText));
  SendScintilla(SCI_SETSELBACK, 1L, palette.color(QPalette::Highlight));
  setPaper(colours.background);
  setColor(colours.text[0]);
}

// ---- The display scan ------------------------------------------------------------------------

void EditorControl::Restyle() {
  // When styling_ reports false, the status bar keeps the help it shows.
  if (!styling_.Restyle(typing_.CompletionActive())) return;
  // The help of the command at the caret, and none once the caret has left it.
  if (services_.settings->AllowStatusBarHelp) status_.ShowHelp(FromCp1252(scan().help.StatusHelpText));
}

void EditorControl::Reclassify() {
  // For words that change class while the text stays the same: no content update arrives then to
  // drop the old scan.
  styling_.Invalidate();
  Restyle();
  viewport()->update();
}

// ---- Caret, markers and breakpoints ------------------------------------------------------------

void EditorControl::OnCaretMoved() {
  const int line = CaretLine();
  // This runs on every UI update, scrolling included, so the listener has to accept the same line
  // many times over.
  if (caretLineListener_) caretLineListener_(line);
  markers_.UpdateCurrentLine(services_.settings);
  status_.ShowCaret();
}

void EditorControl::RefreshStatusBar() { status_.Refresh(FromCp1252(scan().help.StatusHelpText)); }

void EditorControl::GoToLineAndHighlight(int line) {
  if (line < 0) return;
  // Lines count from 1 here and from 0 in Scintilla: 12 goes to index 11. For 0 or a line past the
  // end the caret stays put and its own line is highlighted; a negative line does nothing.
  const int target = line - 1;
  if (target >= 0 && target < lines()) {
    // Opens any collapsed block around the target first, so that the caret does not land on a
    // hidden line.
    SendScintilla(SCI_ENSUREVISIBLE, target);
    setCursorPosition(target, 0);
    ensureLineVisible(target);
  }
  markers_.HighlightCaretLine();
  if (caretLineListener_) caretLineListener_(CaretLine());
}

void EditorControl::InsertAtCaret(const std::string& text8) { ReplaceSelection(Utf8FromCp1252(text8)); }

// ---- Keys, completion and Enter --------------------------------------------------------------

void EditorControl::keyPressEvent(QKeyEvent* event) {
  switch (typing_.KeyPressed(*event)) {
    case EditorTyping::KeyResult::Handled: break;
    case EditorTyping::KeyResult::Enter:
      // BeforeEnter has to see the line while it is still whole; the base class then inserts the
      // break and its automatic indent, and AfterEnter works on the result.
      typing_.BeforeEnter();
      QsciScintilla::keyPressEvent(event);
      typing_.AfterEnter();
      break;
    case EditorTyping::KeyResult::PassThrough: QsciScintilla::keyPressEvent(event); break;
  }
  markers_.UpdateCurrentLine(services_.settings);
  status_.ShowCaret();  // Insert toggles overtype without moving the caret
}

void EditorControl::ShowCompletionList(long entered, const std::string& utf8Items) {
  // entered is the length already typed before the caret, which the chosen item replaces. The
  // items must be separated by '\n', the separator set in the constructor.
  SendScintilla(SCI_AUTOCSHOW, static_cast<unsigned long>(entered), utf8Items.c_str());
}

void EditorControl::InsertAfterEnter(const std::string& closingUtf8, const std::string& indentUtf8) {
  const long caret = CaretPosition();
  // Grouped so that one Undo removes both insertions.
  SendScintilla(SCI_BEGINUNDOACTION);
  if (!closingUtf8.empty()) SendScintilla(SCI_INSERTTEXT, caret, closingUtf8.c_str());
  if (!indentUtf8.empty()) {
    // Goes in at the same position as the closing text and pushes it to the right. With the caret
    // at 20 and an indent of 4 bytes, the indent fills 20 to 23, the closing text starts at 24 and
    // the caret ends at 24, between the two.
    SendScintilla(SCI_INSERTTEXT, caret, indentUtf8.c_str());
    SendScintilla(SCI_GOTOPOS, caret + static_cast<long>(indentUtf8.size()));
  }
  SendScintilla(SCI_ENDUNDOACTION);
}

// ---- Mouse ---------------------------------------------------------------------------------------

bool EditorControl::IsMarginPoint(const QPoint& point) const {
  int width = 0;
  // Adds up the widths from the left edge: margins of 30, 16 and 20 pixels with the others at 0
  // make 66, so x = 65 is in a margin and x = 66 in the text.
  for (int margin = 0; margin < 5; ++margin) width += static_cast<int>(SendScintilla(SCI_GETMARGINWIDTHN, margin));
  return point.x() < width;
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (IsMarginPoint(event->position().toPoint())) {
    // Only the height matters for finding the line, so x is passed as 0.
    const long position = SendScintilla(SCI_POSITIONFROMPOINT, 0L, static_cast<long>(event->position().y()));
    const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, position));
    // The toggle works on the caret's line, so the caret has to be moved there first.
    setCursorPosition(line, 0);
    Q_EMIT breakpointToggledByMargin(line, markers_.ToggleBreakpointAtCaret());
  }
  QsciScintilla::mouseDoubleClickEvent(event);
}

void EditorControl::contextMenuEvent(QContextMenuEvent* event) {
  Q_EMIT contextMenuRequested(event->globalPos(), IsMarginPoint(event->pos()));
  // The base class is not called, so the component's own menu does not open as well.
  event->accept();
}

QVariant EditorControl::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Input methods ask for the text around the caret after every key; the base answers from the
  // start of the document, which costs milliseconds in a large file. The caret's line is what they
  // need, as in Qt's own editors.
  if (query != Qt::ImSurroundingText && query != Qt::ImCursorPosition && query != Qt::ImAnchorPosition)
    return QsciScintilla::inputMethodQuery(query);
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const long line = SendScintilla(SCI_LINEFROMPOSITION, caret);
  const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
  const std::string_view text = Utf8Line(static_cast<int>(line));
  if (query == Qt::ImSurroundingText) return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  const long at = query == Qt::ImCursorPosition ? caret : SendScintilla(SCI_GETANCHOR);
  // An anchor on another line is clamped to the start or end of the caret's line, because that
  // line is all the text reported.
  const auto bytes = static_cast<std::size_t>(std::clamp(at - lineStart, 0L, static_cast<long>(text.size())));
  // Scintilla counts UTF-8 bytes and Qt counts UTF-16 units. In "é=1" a caret after the "=" is at
  // byte 3, which becomes 2.
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

void EditorControl::wheelEvent(QWheelEvent* event) {
  // With Ctrl held the base class zooms, and purely sideways movement is its business too.
  if (event->modifiers() & Qt::ControlModifier || event->angleDelta().y() == 0) {
    QsciScintilla::wheelEvent(event);
    return;
  }
  // Touchpads and fine wheels send parts of a notch: they add up until a whole notch is reached.
  if ((wheelDelta_ > 0) != (event->angleDelta().y() > 0)) wheelDelta_ = 0;  // a turn the other way
  wheelDelta_ += event->angleDelta().y();
  // A notch is 120 units. Three events of 50 add up to 150: one notch is scrolled and 30 stay for
  // the next event. Division rounds towards zero, so -150 likewise gives -1 and leaves -30.
  const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
  wheelDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
  // A positive delta means turning away from the user, which shows earlier lines, hence the minus
  // sign.
  if (notches != 0) SendScintilla(SCI_LINESCROLL, 0L, static_cast<long>(-notches * wheelLines_));
  event->accept();
}

// ---- Margins and folds --------------------------------------------------------------------------

void EditorControl::ShowFoldMargin(bool shown) {
  SendScintilla(SCI_SETMARGINWIDTHN, FoldMargin, static_cast<long>(shown ? kFoldMarginWidth : 0));
}

void EditorControl::CollapseFold(int line, const QByteArray& caption) {
  // This request toggles: on a block that is already collapsed it would open it, so the caller has
  // to know the state.
  SendScintilla(SCI_TOGGLEFOLDSHOWTEXT, static_cast<unsigned long>(line), caption.constData());
}

void EditorControl::SetLineNumbersShown(bool shown) {
  lineNumbersShown_ = shown;
  // Forgetting the digit count forces a new measurement; otherwise showing the margin again at an
  // unchanged count would leave its width at 0.
  lineNumberDigits_ = 0;
  if (shown)
    UpdateLineNumberWidth();
  else
    setMarginWidth(LineNumberMargin, 0);
}

void EditorControl::UpdateLineNumberWidth() {
  // Wide enough for the last line's number in the margin's font; measured again only when the
  // number gains or loses a digit.
  const int digits = static_cast<int>(std::to_string(std::max(lines(), 1)).size());
  // Going from 998 to 999 lines stops here, while 1000 brings a fourth digit and a new
  // measurement. A hidden margin also stops here, so edits do not bring it back.
  if (!lineNumbersShown_ || digits == lineNumberDigits_) return;
  lineNumberDigits_ = digits;
  const std::string widest(static_cast<std::size_t>(digits), '9');
  const int width =
      static_cast<int>(SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_LINENUMBER), widest.c_str()));
  // For 1200 lines "9999" is measured: at 40 pixels the margin gets 48, while at 20 pixels the sum
  // of 28 is raised to 30.
  setMarginWidth(LineNumberMargin, std::max(kFirstLineNumberWidth, width + kLineNumberPadding));
}

}  // namespace ordwell::gui
