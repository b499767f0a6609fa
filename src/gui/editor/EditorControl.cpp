#include "gui/editor/EditorControl.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontInfo>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <optional>

#include "core/app/EditorSettings.h"
#include "core/editor/Completion.h"
#include "core/editor/EnterHandling.h"
#include "core/editor/KeywordCase.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorColours.h"

namespace ordwell::gui {
namespace {

constexpr int kLineNumberMargin = 0;
constexpr int kMarkerMargin = 1;
constexpr int kFoldMargin = 2;
constexpr int kFoldMarginWidth = 20;
constexpr int kFirstLineNumberWidth = 30;  // the narrowest line-number margin
constexpr int kLineNumberPadding = 8;
constexpr long kLookAhead = 5000 + 1024;  // the comment look-ahead and room for the last word's match

long Rgb(int r, int g, int b) { return r | (g << 8) | (b << 16); }

}  // namespace

struct EditorControl::PendingEnter {
  EnterPlan plan;
  int linesBefore = 0;
};

EditorControl::EditorControl(EditorServices services, QWidget* parent)
    : QsciScintilla(parent), services_(std::move(services)), pendingEnter_(nullptr) {
  setUtf8(true);  // the widget draws 8-bit text as Latin-1, which shows 0x80-0x9F as boxes
  SendScintilla(SCI_SETLEXER, 0L);  // styles come from the display scan
  setEolMode(EolUnix);
  SendScintilla(SCI_SETPASTECONVERTENDINGS, 1L);
  setAutoIndent(true);
  setAutoCompletionSource(AcsNone);
  setBraceMatching(NoBraceMatch);
  setWrapMode(WrapNone);

  setMarginType(kLineNumberMargin, NumberMargin);
  UpdateLineNumberWidth();
  setMarginMarkerMask(kLineNumberMargin, 0);
  setMarginType(kMarkerMargin, SymbolMargin);
  setMarginWidth(kMarkerMargin, 16);
  setMarginMarkerMask(kMarkerMargin, (1 << BookmarkMarker) | (1 << BreakpointMarker));
  SendScintilla(SCI_SETMARGINTYPEN, kFoldMargin, 0L);
  SendScintilla(SCI_SETMARGINMASKN, kFoldMargin, static_cast<long>(SC_MASK_FOLDERS));
  SendScintilla(SCI_SETMARGINWIDTHN, kFoldMargin, static_cast<long>(kFoldMarginWidth));
  SendScintilla(SCI_SETMARGINSENSITIVEN, kFoldMargin, 1L);

  // Every marker is defined through the widget's own call: its marker calls refuse a marker that
  // was defined behind its back.
  const auto define = [this](int number, MarkerSymbol symbol, const QColor& back, const QColor& fore) {
    markerDefine(symbol, number);
    setMarkerBackgroundColor(back, number);
    setMarkerForegroundColor(fore, number);
  };
  define(BookmarkMarker, Bookmark, QColor(60, 110, 220), QColor(30, 60, 140));
  define(BreakpointLineColour, Background, QColor(127, 0, 0), QColor(255, 255, 255));
  define(CurrentLineColour, Background, QColor(211, 211, 211), QColor(255, 255, 255));
  markerDefine(Invisible, ManualRegionMarker);
  const std::pair<int, MarkerSymbol> folders[] = {
      {SC_MARKNUM_FOLDEROPEN, BoxedMinus},          {SC_MARKNUM_FOLDER, BoxedPlus},
      {SC_MARKNUM_FOLDERSUB, VerticalLine},         {SC_MARKNUM_FOLDERTAIL, BottomLeftCorner},
      {SC_MARKNUM_FOLDEREND, BoxedPlusConnected},   {SC_MARKNUM_FOLDEROPENMID, BoxedMinusConnected},
      {SC_MARKNUM_FOLDERMIDTAIL, LeftSideSplitter},
  };
  for (const auto& [number, symbol] : folders) define(number, symbol, QColor(128, 128, 128), QColor(255, 255, 255));
  SendScintilla(SCI_SETFOLDFLAGS, 16L);  // a line under a collapsed block
  SendScintilla(SCI_FOLDDISPLAYTEXTSETSTYLE, static_cast<long>(SC_FOLDDISPLAYTEXT_BOXED));
  SendScintilla(SCI_SETMOUSEDWELLTIME, 500L);
  SendScintilla(SCI_AUTOCSETSEPARATOR, static_cast<long>('\n'));
  SendScintilla(SCI_AUTOCSETIGNORECASE, 1L);
  SendScintilla(SCI_AUTOCSETORDER, 2L);  // items stay in the order given
  SendScintilla(SCI_AUTOCSETCHOOSESINGLE, 0L);

  foldTimer_ = new QTimer(this);
  foldTimer_->setSingleShot(true);
  foldTimer_->setInterval(150);
  connect(foldTimer_, &QTimer::timeout, this, &EditorControl::RefreshFoldLevels);

  // Modification notifications cost a pass over the whole text in the Qt port (for accessibility),
  // so a 100,000-line file would lag on every key; the content flag of the UI update says enough.
  SendScintilla(SCI_SETMODEVENTMASK, 0L);
  connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, [this](int updated) {
    if (updated & SC_UPDATE_CONTENT) {
      styledStart_ = -1;
      UpdateLineNumberWidth();
      if (outliningEnabled_ && automaticOutlining_) foldTimer_->start();
    }
    OnCaretMoved();
    Restyle();
  });
  connect(this, &QsciScintillaBase::SCN_STYLENEEDED, this, [this](int position) {
    Restyle();
    if (SendScintilla(SCI_GETENDSTYLED) < position) SendScintilla(SCI_STARTSTYLING, static_cast<long>(position), 0L);
  });
  connect(this, &QsciScintillaBase::SCN_DWELLSTART, this, &EditorControl::ShowTooltip);
  connect(this, &QsciScintillaBase::SCN_DWELLEND, this, [](int, int, int) { QToolTip::hideText(); });
  connect(this, &QsciScintillaBase::SCN_MARGINCLICK, this, [this](int position, int, int margin) {
    if (margin != kFoldMargin) return;
    const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<long>(position)));
    if (SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG) ToggleFold(line);
  });
}

EditorControl::~EditorControl() = default;

std::string_view EditorControl::Utf8View() const {
  const long length = SendScintilla(SCI_GETLENGTH);
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETCHARACTERPOINTER));
  return data ? std::string_view(data, static_cast<std::size_t>(length)) : std::string_view();
}

std::string EditorControl::Text8() const { return Cp1252FromUtf8(Utf8View()); }

void EditorControl::SetText8(const std::string& text) { SetUtf8Text(Utf8FromCp1252(text)); }

void EditorControl::SetUtf8Text(std::string_view text) {
  // Appending by length keeps NUL bytes, which a zero-terminated text would cut off.
  SendScintilla(SCI_CLEARALL);
  SendScintilla(SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.data());
  SendScintilla(SCI_EMPTYUNDOBUFFER);
  SendScintilla(SCI_GOTOPOS, 0L);
  styledStart_ = -1;
  UpdateLineNumberWidth();
  RefreshFoldLevels();
}

std::string_view EditorControl::Utf8Line(int line) const {
  const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
  const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
  if (start < 0 || end < start) return {};
  return Utf8View().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::string EditorControl::LineText8(int line) const { return Cp1252FromUtf8(Utf8Line(line)); }

int EditorControl::CaretLine() const {
  return static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS)));
}

bool EditorControl::HasSelection() const {
  return SendScintilla(SCI_GETSELECTIONSTART) != SendScintilla(SCI_GETSELECTIONEND);
}

// ---- Settings and colours ------------------------------------------------------------------

void EditorControl::ApplyEditorSettings() {
  const EditorSettings& s = *services_.settings;
  QFont font(Q(s.EditorFontFace));
  font.setPointSize(s.EditorFontSize > 0 ? s.EditorFontSize : 10);
  font.setStyleHint(QFont::TypeWriter);
  font.setWeight(QFont::Normal);
  const QByteArray family = QFontInfo(font).family().toLatin1();
  SendScintilla(SCI_STYLESETFONT, STYLE_DEFAULT, family.constData());
  SendScintilla(SCI_STYLESETSIZE, STYLE_DEFAULT, static_cast<long>(font.pointSize()));
  setMarginsFont(font);

  outline_.RemoveAllBlockTypes();
  for (auto& type : EnabledBlockTypes(s)) outline_.AddBlockType(std::move(type));
  automaticOutlining_ = !outline_.blockTypes().empty();

  if (s.MouseScroll > 0)
    wheelLines_ = s.MouseScroll;
  else if (s.MouseScroll < 0)
    wheelLines_ = 1;
  setTabWidth(s.TabWidth > 0 ? s.TabWidth : 4);
  setIndentationsUseTabs(!s.ReplaceTabs);
  ApplyStyleColours();
  lineNumberDigits_ = 0;  // the font may have changed
  UpdateLineNumberWidth();

  // The breakpoint glyph: a filled circle in the marker cell shrunk by one pixel on each side.
  const int cell = std::max(8, static_cast<int>(SendScintilla(SCI_TEXTHEIGHT, 0L)));
  const int width = static_cast<int>(SendScintilla(SCI_GETMARGINWIDTHN, kMarkerMargin));
  QImage glyph(std::max(width, cell), cell, QImage::Format_RGBA8888);
  glyph.fill(Qt::transparent);
  {
    QPainter painter(&glyph);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(127, 0, 0));
    painter.setBrush(QColor(127, 0, 0));
    const int side = cell - 2;
    painter.drawEllipse(QRectF((glyph.width() - side) / 2.0, 1, side - 1, side - 1));
  }
  markerDefine(glyph, BreakpointMarker);

  styledStart_ = -1;
  RefreshFoldLevels();
  Restyle();
}

void EditorControl::ApplyStyleColours() {
  const QPalette palette = QApplication::palette();
  const EditorColours colours = EditorColoursFor(*services_.settings, palette);
  SendScintilla(SCI_STYLESETFORE, STYLE_DEFAULT, colours.text[0]);
  SendScintilla(SCI_STYLESETBACK, STYLE_DEFAULT, colours.background);
  SendScintilla(SCI_STYLECLEARALL);
  for (int c = 0; c < kTextClassCount; ++c) {
    const QColor& fore = colours.text[static_cast<std::size_t>(c)];
    SendScintilla(SCI_STYLESETFORE, c, fore);
    SendScintilla(SCI_STYLESETBACK, c, colours.background);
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
  SendScintilla(SCI_SETSELFORE, 1L, palette.color(QPalette::HighlightedText));
  SendScintilla(SCI_SETSELBACK, 1L, palette.color(QPalette::Highlight));
  setPaper(colours.background);
  setColor(colours.text[0]);
}

// ---- The display scan ------------------------------------------------------------------------

DisplayScanResult EditorControl::ScanRange(long first, long end, int firstLine, ScanState& state) {
  // Only the text from first on is made contiguous: asking for the text before it would move
  // Scintilla's gap (where the typing happens) across half the document on every key.
  const long length = SendScintilla(SCI_GETLENGTH);
  const long viewEnd = std::min(length, std::max(end, first + kLookAhead));
  const auto* data = reinterpret_cast<const char*>(SendScintilla(SCI_GETRANGEPOINTER, first, viewEnd - first));
  if (!data) return {};
  const std::string_view utf8(data, static_cast<std::size_t>(viewEnd - first));
  const auto start = static_cast<std::size_t>(first);
  // The scan's rules are written for 8-bit text: a stretch that holds more than ASCII is scanned in
  // its Windows-1252 form, and offsets are carried over in both directions.
  std::optional<Cp1252Window> window;
  if (std::any_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
    window = Cp1252WindowOf(utf8);
  const auto toScan = [&](std::size_t at) { return window ? window->IndexOf(at - start) : at - start; };
  const auto toDocument = [&](std::size_t index) {
    return start + (window ? window->offsets[std::min(index, window->offsets.size() - 1)] : index);
  };
  constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
  const std::size_t caret = state.caret, hover = state.hover;
  const auto relative = [&](std::size_t at) { return at >= start ? toScan(at) : kNowhere; };
  state.caret = relative(caret);
  state.hover = relative(hover);
  const auto selectionStart = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONSTART));
  const auto selectionEnd = static_cast<std::size_t>(SendScintilla(SCI_GETSELECTIONEND));
  const auto clamped = [&](std::size_t at) { return at >= start ? toScan(at) : 0; };

  DisplayScanInput in;
  in.text = window ? std::string_view(window->bytes) : utf8;
  in.first = 0;
  in.end = toScan(static_cast<std::size_t>(end));
  in.firstLine = firstLine;
  in.selectionStart = clamped(selectionStart);
  in.selectionEnd = clamped(selectionEnd);
  const long markerMask = (1 << BreakpointLineColour) | (1 << CurrentLineColour);
  in.hasColourMarker = [this, markerMask](int line) { return (SendScintilla(SCI_MARKERGET, line) & markerMask) != 0; };
  in.isHidden = [this](int line) { return SendScintilla(SCI_GETLINEVISIBLE, line) == 0; };
  in.bracketCheck = services_.settings->AllowBracketBalanceCheck;
  if (services_.makeClassifier) in.classify = services_.makeClassifier();
  DisplayScanResult result = RunDisplayScan(in, state);

  // Back to document offsets: one look for each byte of a character.
  if (window) {
    std::vector<CharLook> looks;
    looks.reserve(static_cast<std::size_t>(end - first));
    for (std::size_t i = 0; i < result.looks.size(); ++i)
      looks.insert(looks.end(), window->offsets[i + 1] - window->offsets[i], result.looks[i]);
    result.looks = std::move(looks);
  }
  state.caret = caret;
  state.hover = hover;
  if (!state.completionActive) {
    if (caret < start)
      state.help.CompletionWord.clear();  // no word of the text shown lies before the caret
    else
      state.completionWordStart = toDocument(state.completionWordStart);
  }
  if (!state.fixText.empty()) {
    const std::size_t fixStart = toDocument(state.fixOffset);
    const std::size_t fixEnd = toDocument(state.fixOffset + state.fixText.size());
    state.fixText = Utf8FromCp1252(state.fixText);
    state.fixOffset = fixStart;
    if (fixEnd - fixStart != state.fixText.size()) state.fixText.clear();  // no case fix changes a length
  }
  return result;
}

void EditorControl::Restyle() {
  if (restyling_ || !services_.settings) return;
  const EditorSettings& s = *services_.settings;
  const long length = SendScintilla(SCI_GETLENGTH);
  const long firstVisible = SendScintilla(SCI_GETFIRSTVISIBLELINE);
  const long firstLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisible);
  const long lastLine = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisible + SendScintilla(SCI_LINESONSCREEN) + 1);
  const long first = SendScintilla(SCI_POSITIONFROMLINE, firstLine);
  long end = SendScintilla(SCI_POSITIONFROMLINE, lastLine + 1);
  if (end < 0 || end > length) end = length;
  if (first < 0 || first >= end) return;

  scan_.caret = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS));
  scan_.completionActive = completionActive_;
  const DisplayScanResult result = ScanRange(first, end, static_cast<int>(firstLine), scan_);

  if (styledStart_ != first || styled_ != result.looks) {
    restyling_ = true;
    SendScintilla(SCI_STARTSTYLING, first, 0L);
    SendScintilla(SCI_SETSTYLINGEX, static_cast<unsigned long>(result.looks.size()),
                  reinterpret_cast<const char*>(result.looks.data()));
    restyling_ = false;
    styledStart_ = first;
    styled_ = result.looks;
  }
  // The help of the command at the caret, and none once the caret has left it.
  if (s.AllowStatusBarHelp) ShowStatusHelp(FromCp1252(scan_.help.StatusHelpText));
  if (!scan_.fixText.empty()) {
    // The case fix of a declared name is an edit; it waits until the paint is over.
    const long at = static_cast<long>(scan_.fixOffset);
    const QByteArray fix = QByteArray::fromStdString(scan_.fixText);
    QMetaObject::invokeMethod(
        this,
        [this, at, fix] {
          if (at + fix.size() > SendScintilla(SCI_GETLENGTH)) return;
          SendScintilla(SCI_SETTARGETSTART, at);
          SendScintilla(SCI_SETTARGETEND, at + static_cast<long>(fix.size()));
          SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(fix.size()), fix.constData());
        },
        Qt::QueuedConnection);
  }
}

void EditorControl::Reclassify() {
  styledStart_ = -1;
  Restyle();
  viewport()->update();
}

void EditorControl::ShowTooltip(int position, int x, int y) {
  if (!services_.settings || !services_.settings->AllowToolTips || position < 0) return;
  // Classifying the hovered line alone fills the tooltip; the caret's results stay as they are.
  ScanState state = scan_;
  state.hover = static_cast<std::size_t>(position);
  const long line = SendScintilla(SCI_LINEFROMPOSITION, static_cast<long>(position));
  const long first = SendScintilla(SCI_POSITIONFROMLINE, line);
  const long length = SendScintilla(SCI_GETLENGTH);
  long end = SendScintilla(SCI_POSITIONFROMLINE, line + 1);
  if (end < 0 || end > length) end = length;
  ScanRange(first, end, static_cast<int>(line), state);
  if (!state.help.TooltipText.empty())
    QToolTip::showText(viewport()->mapToGlobal(QPoint(x, y)), FromCp1252(state.help.TooltipText), this);
}

// ---- Caret, markers and breakpoints ------------------------------------------------------------

void EditorControl::OnCaretMoved() {
  const int line = CaretLine();
  if (caretLineListener_) caretLineListener_(line);
  UpdateCurrentLineHighlight();
  ShowCaretStatus();
}

// The status bar is the window's: what a control shows there goes out only when it changes, so a
// control that merely repaints beside the active one leaves it alone.
void EditorControl::ShowCaretStatus() {
  if (!isVisible()) return;  // a control behind another tab speaks no more of the status bar
  const long position = SendScintilla(SCI_GETCURRENTPOS);
  CaretStatus caret;
  caret.line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, position)) + 1;
  caret.column = static_cast<int>(SendScintilla(SCI_GETCOLUMN, position)) + 1;
  caret.overtype = SendScintilla(SCI_GETOVERTYPE) != 0;
  CountSelection(caret);
  if (caret == caretShown_) return;
  caretShown_ = caret;
  if (services_.showCaretStatus) services_.showCaretStatus(caret);
}

void EditorControl::CountSelection(CaretStatus& caret) {
  std::vector<std::pair<long, long>> ranges;
  const long count = SendScintilla(SCI_GETSELECTIONS);
  for (long i = 0; i < count; ++i) {
    const long start = SendScintilla(SCI_GETSELECTIONNSTART, i);
    const long end = SendScintilla(SCI_GETSELECTIONNEND, i);
    if (start < end) ranges.emplace_back(start, end);
  }
  if (ranges != selectionCounted_) {
    // Counting characters walks the text, so a large selection is counted once, not on every scroll.
    selectedCharacters_ = selectedLines_ = 0;
    for (const auto& [start, end] : ranges) {
      selectedCharacters_ += static_cast<int>(SendScintilla(SCI_COUNTCHARACTERS, start, end));
      selectedLines_ += static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, end) -
                                         SendScintilla(SCI_LINEFROMPOSITION, start)) + 1;
    }
    selectionCounted_ = std::move(ranges);
  }
  caret.selectedCharacters = selectedCharacters_;
  caret.selectedLines = selectedLines_;
}

void EditorControl::ShowStatusHelp(const QString& text) {
  if (!isVisible()) return;
  if (text == statusHelpShown_) return;
  statusHelpShown_ = text;
  if (services_.setStatusText) services_.setStatusText(text);
}

void EditorControl::RefreshStatusBar() {
  caretShown_.reset();
  ShowCaretStatus();
  if (services_.settings && services_.settings->AllowStatusBarHelp && services_.setStatusText) {
    statusHelpShown_ = FromCp1252(scan_.help.StatusHelpText);
    services_.setStatusText(statusHelpShown_);
  }
}

void EditorControl::UpdateCurrentLineHighlight() {
  const int line = CaretLine();
  if (services_.settings && services_.settings->HighlightCurrentLine) {
    if (highlightedLine_ == line) return;
    SendScintilla(SCI_MARKERDELETEALL, CurrentLineColour);
    SendScintilla(SCI_MARKERADD, line, CurrentLineColour);
    highlightedLine_ = line;
  } else if (highlightedLine_ != -1 && highlightedLine_ != line) {
    SendScintilla(SCI_MARKERDELETEALL, CurrentLineColour);
    highlightedLine_ = -1;
  }
}

bool EditorControl::ToggleBreakpointAtCaret() {
  const int line = CaretLine();
  if (SendScintilla(SCI_MARKERGET, line) & (1 << BreakpointMarker)) {
    SendScintilla(SCI_MARKERDELETE, line, BreakpointMarker);
    SendScintilla(SCI_MARKERDELETE, line, BreakpointLineColour);
    return false;
  }
  SendScintilla(SCI_MARKERADD, line, BreakpointMarker);
  SendScintilla(SCI_MARKERADD, line, BreakpointLineColour);
  return true;
}

void EditorControl::RemoveAllBreakpointMarkers() {
  SendScintilla(SCI_MARKERDELETEALL, BreakpointMarker);
  SendScintilla(SCI_MARKERDELETEALL, BreakpointLineColour);
}

void EditorControl::GoToLineAndHighlight(int line) {
  if (line < 0) return;
  const int target = line - 1;
  if (target >= 0 && target < lines()) {
    SendScintilla(SCI_ENSUREVISIBLE, target);
    setCursorPosition(target, 0);
    ensureLineVisible(target);
  }
  const int caret = CaretLine();
  SendScintilla(SCI_MARKERDELETEALL, CurrentLineColour);
  SendScintilla(SCI_MARKERADD, caret, CurrentLineColour);
  highlightedLine_ = caret;
  if (caretLineListener_) caretLineListener_(caret);
}

void EditorControl::InsertAtCaret(const std::string& text8) {
  const std::string text = Utf8FromCp1252(text8);
  SendScintilla(SCI_REPLACESEL, text.c_str());
}

// ---- Keys, completion and Enter --------------------------------------------------------------

void EditorControl::keyPressEvent(QKeyEvent* event) {
  const bool listShown = SendScintilla(SCI_AUTOCACTIVE) != 0;
  if (completionActive_ && !listShown) {
    completionActive_ = false;
    scan_.help.CompletionWord.clear();
  }
  const EditorSettings& s = *services_.settings;
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  switch (event->key()) {
    case Qt::Key_F1:
      if (services_.openHelpPage) services_.openHelpPage(scan_.help.CurrentHelpPage);
      break;
    case Qt::Key_F2:
      Reclassify();
      break;
    case Qt::Key_F3:
      if (services_.findAgain) services_.findAgain();
      break;
    case Qt::Key_Space:
      // Ctrl+Space asks for the words being typed to be completed; nothing is typed.
      if (!listShown && ctrl) {
        CompleteWordsAtCaret();
        UpdateCurrentLineHighlight();
        return;
      }
      [[fallthrough]];
    case Qt::Key_Period:
      if (!listShown && (ctrl || s.AllowAutoIntellisense)) {
        OpenCompletionList(event->key() == Qt::Key_Space ? ' ' : '.');
        UpdateCurrentLineHighlight();
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      HandleEnterBefore();
      QsciScintilla::keyPressEvent(event);
      HandleEnterAfter();
      UpdateCurrentLineHighlight();
      return;
    default:
      break;
  }
  QsciScintilla::keyPressEvent(event);
  UpdateCurrentLineHighlight();
  ShowCaretStatus();  // Insert toggles overtype without moving the caret
}

bool EditorControl::OpenCompletionList(char key) {
  Restyle();  // the word before the caret as it is now, also when no paint came since the last key
  const EditorSettings& s = *services_.settings;
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  std::vector<std::string> items;
  long entered = 0;
  if (key == '.') {
    // The run of letters that ends at the caret.
    const int line = CaretLine();
    const std::string_view before =
        Utf8Line(line).substr(0, static_cast<std::size_t>(caret - SendScintilla(SCI_POSITIONFROMLINE, line)));
    const QString text = QString::fromUtf8(before.data(), static_cast<qsizetype>(before.size()));
    qsizetype start = text.size();
    while (start > 0 && text[start - 1].isLetter()) --start;
    const std::string word = ToCp1252(text.mid(start));
    if (!word.empty() && services_.typeFields) {
      if (const auto fields = services_.typeFields(word))
        for (const auto& field : *fields) items.push_back(word + "." + field);
    }
    entered = static_cast<long>(text.mid(start).toUtf8().size()) + 1;
  } else if (!scan_.help.CompletionWord.empty() && scan_.help.CompletionWord != " " && services_.commandsStartingWith) {
    // The commands of several words that continue the word before the blank.
    for (const auto& keyword : services_.commandsStartingWith(ToUpperAscii(scan_.help.CompletionWord + " ")))
      items.push_back(ApplyKeywordCase(keyword, s.IntellisenseCase));
    SortCompletionItems(items);
    entered = caret + 1 - static_cast<long>(scan_.completionWordStart);
  }
  const char typed[2] = {key, '\0'};
  SendScintilla(SCI_REPLACESEL, typed);
  if (items.empty() || entered <= 0) return false;
  return ShowCompletionList(entered, items);
}

bool EditorControl::CompleteWordsAtCaret() {
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const int line = CaretLine();
  const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
  const Cp1252Window before = Cp1252WindowOf(Utf8Line(line).substr(0, static_cast<std::size_t>(caret - lineStart)));
  const CompletionList list = CompleteWords(before.bytes, services_.commandsStartingWith, services_.namesStartingWith,
                                            services_.settings->IntellisenseCase);
  if (list.items.empty()) return false;
  return ShowCompletionList(caret - lineStart - static_cast<long>(before.offsets[list.start]), list.items);
}

bool EditorControl::ShowCompletionList(long entered, const std::vector<std::string>& items8) {
  std::string list;
  for (const auto& item : items8) {
    if (!list.empty()) list += '\n';
    list += Utf8FromCp1252(item);
  }
  SendScintilla(SCI_AUTOCSHOW, static_cast<unsigned long>(entered), list.c_str());
  completionActive_ = SendScintilla(SCI_AUTOCACTIVE) != 0;
  return completionActive_;
}

void EditorControl::HandleEnterBefore() {
  const EditorSettings& s = *services_.settings;
  const int line = CaretLine();
  const long lineStart = SendScintilla(SCI_POSITIONFROMLINE, line);
  const auto caretBytes = static_cast<std::size_t>(SendScintilla(SCI_GETCURRENTPOS) - lineStart);
  const std::size_t caretIndex = Cp1252FromUtf8(Utf8Line(line).substr(0, caretBytes)).size();
  const EnterSettings settings{s.TabWidth, s.ReplaceTabs, s.IntellisenseCase, s.AllowAutoCloseBlock,
                               s.AllowAutoIndentBlock};
  pendingEnter_ = std::make_unique<PendingEnter>(PendingEnter{PlanEnter(LineText8(line), caretIndex, settings), lines()});
  if (s.AllowCheckLine && services_.checkCompletedLine) services_.checkCompletedLine(pendingEnter_->plan.finishedLine);
}

void EditorControl::HandleEnterAfter() {
  const std::unique_ptr<PendingEnter> pending = std::move(pendingEnter_);
  // Enter may have picked a completion item instead of breaking the line.
  if (!pending || lines() == pending->linesBefore) return;
  const EditorSettings& s = *services_.settings;
  const EnterSettings settings{s.TabWidth, s.ReplaceTabs, s.IntellisenseCase, s.AllowAutoCloseBlock,
                               s.AllowAutoIndentBlock};
  const int line = CaretLine();
  std::vector<std::string> following;
  for (int l = line + 1; l <= line + 10 && l < lines(); ++l) following.push_back(LineText8(l));
  const std::vector<std::string_view> views(following.begin(), following.end());
  const auto edit = CompleteEnter(pending->plan, views, settings);
  if (!edit) return;
  const long caret = SendScintilla(SCI_GETCURRENTPOS);
  const std::string closing = Utf8FromCp1252(edit->closingText);
  const std::string indent = Utf8FromCp1252(edit->indentText);
  SendScintilla(SCI_BEGINUNDOACTION);
  if (!closing.empty()) SendScintilla(SCI_INSERTTEXT, caret, closing.c_str());
  if (!indent.empty()) {
    SendScintilla(SCI_INSERTTEXT, caret, indent.c_str());
    SendScintilla(SCI_GOTOPOS, caret + static_cast<long>(indent.size()));
  }
  SendScintilla(SCI_ENDUNDOACTION);
}

// ---- Mouse ---------------------------------------------------------------------------------------

bool EditorControl::IsMarginPoint(const QPoint& point) const {
  int width = 0;
  for (int margin = 0; margin < 5; ++margin) width += static_cast<int>(SendScintilla(SCI_GETMARGINWIDTHN, margin));
  return point.x() < width;
}

void EditorControl::mouseDoubleClickEvent(QMouseEvent* event) {
  if (IsMarginPoint(event->position().toPoint())) {
    const long position = SendScintilla(SCI_POSITIONFROMPOINT, 0L, static_cast<long>(event->position().y()));
    const int line = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, position));
    setCursorPosition(line, 0);
    Q_EMIT breakpointToggledByMargin(line, ToggleBreakpointAtCaret());
  }
  QsciScintilla::mouseDoubleClickEvent(event);
}

void EditorControl::contextMenuEvent(QContextMenuEvent* event) {
  Q_EMIT contextMenuRequested(event->globalPos(), IsMarginPoint(event->pos()));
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
  const auto bytes = static_cast<std::size_t>(std::clamp(at - lineStart, 0L, static_cast<long>(text.size())));
  return static_cast<int>(QString::fromUtf8(text.data(), static_cast<qsizetype>(bytes)).size());
}

void EditorControl::wheelEvent(QWheelEvent* event) {
  if (event->modifiers() & Qt::ControlModifier || event->angleDelta().y() == 0) {
    QsciScintilla::wheelEvent(event);
    return;
  }
  // Touchpads and fine wheels send parts of a notch: they add up until a whole notch is reached.
  if ((wheelDelta_ > 0) != (event->angleDelta().y() > 0)) wheelDelta_ = 0;  // a turn the other way
  wheelDelta_ += event->angleDelta().y();
  const int notches = wheelDelta_ / QWheelEvent::DefaultDeltasPerStep;
  wheelDelta_ -= notches * QWheelEvent::DefaultDeltasPerStep;
  if (notches != 0) SendScintilla(SCI_LINESCROLL, 0L, static_cast<long>(-notches * wheelLines_));
  event->accept();
}

// ---- Outlining --------------------------------------------------------------------------------

void EditorControl::RefreshFoldLevels() {
  if (!outliningEnabled_ || !automaticOutlining_) return;
  regions_ = outline_.FindRegions(Utf8View());
  const int count = lines();
  std::vector<int> depthChange(static_cast<std::size_t>(count) + 2, 0);
  std::vector<bool> header(static_cast<std::size_t>(count) + 1, false);
  captions_.assign(static_cast<std::size_t>(count) + 1, std::string());
  for (const OutlineRegion& region : regions_) {
    const int startLine = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<long>(region.start)));
    const int endLine = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, static_cast<long>(region.end)));
    if (endLine <= startLine) continue;
    header[static_cast<std::size_t>(startLine)] = true;
    if (captions_[static_cast<std::size_t>(startLine)].empty()) captions_[static_cast<std::size_t>(startLine)] = region.caption;
    ++depthChange[static_cast<std::size_t>(startLine) + 1];
    --depthChange[static_cast<std::size_t>(endLine) + 1];
  }
  SendScintilla(SCI_MARKERDELETEALL, ManualRegionMarker);
  int depth = 0;
  for (int line = 0; line < count; ++line) {
    depth += depthChange[static_cast<std::size_t>(line)];
    int level = (SC_FOLDLEVELBASE + depth) | (header[static_cast<std::size_t>(line)] ? SC_FOLDLEVELHEADERFLAG : 0);
    const long current = SendScintilla(SCI_GETFOLDLEVEL, line);
    if ((current & (SC_FOLDLEVELNUMBERMASK | SC_FOLDLEVELHEADERFLAG)) != level) {
      if (!header[static_cast<std::size_t>(line)] && (current & SC_FOLDLEVELHEADERFLAG) &&
          !SendScintilla(SCI_GETFOLDEXPANDED, line))
        SendScintilla(SCI_FOLDLINE, line, static_cast<long>(SC_FOLDACTION_EXPAND));
      SendScintilla(SCI_SETFOLDLEVEL, line, static_cast<long>(level));
    }
  }
}

QString EditorControl::FoldCaption(int line) const {
  if (line >= 0 && line < static_cast<int>(captions_.size()) && !captions_[static_cast<std::size_t>(line)].empty())
    return Q(captions_[static_cast<std::size_t>(line)]);
  return "...";
}

bool EditorControl::IsHeaderCollapsed(int line) const {
  return (SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG) && !SendScintilla(SCI_GETFOLDEXPANDED, line);
}

void EditorControl::Collapse(int line) {
  if (!SendScintilla(SCI_GETFOLDEXPANDED, line)) return;
  const QByteArray caption = FoldCaption(line).toUtf8();
  SendScintilla(SCI_TOGGLEFOLDSHOWTEXT, static_cast<unsigned long>(line), caption.constData());
}

void EditorControl::ToggleFold(int line) {
  if (SendScintilla(SCI_GETFOLDEXPANDED, line))
    Collapse(line);
  else
    SendScintilla(SCI_FOLDLINE, line, static_cast<long>(SC_FOLDACTION_EXPAND));
}

void EditorControl::HideSelection() {
  if (!HasSelection()) return;
  const int first = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONSTART)));
  const long end = SendScintilla(SCI_GETSELECTIONEND);
  int last = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, end));
  if (last > first && SendScintilla(SCI_POSITIONFROMLINE, last) == end) --last;  // ends at a line start
  if (last <= first) return;
  const long base = SendScintilla(SCI_GETFOLDLEVEL, first);
  SendScintilla(SCI_SETFOLDLEVEL, first, base | SC_FOLDLEVELHEADERFLAG);
  for (int line = first + 1; line <= last; ++line)
    SendScintilla(SCI_SETFOLDLEVEL, line, SendScintilla(SCI_GETFOLDLEVEL, line) + 1);
  SendScintilla(SCI_MARKERADD, first, ManualRegionMarker);
  if (static_cast<int>(captions_.size()) > first) captions_[static_cast<std::size_t>(first)].clear();
  Collapse(first);
}

void EditorControl::StopHidingCurrent() {
  if (!HasSelection() || automaticOutlining_) return;
  const int first = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONSTART)));
  const int last = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONEND)));
  for (int line = last; line >= first; --line) {
    if (!(SendScintilla(SCI_MARKERGET, line) & (1 << ManualRegionMarker))) continue;
    SendScintilla(SCI_FOLDLINE, line, static_cast<long>(SC_FOLDACTION_EXPAND));
    const int lastChild = static_cast<int>(SendScintilla(SCI_GETLASTCHILD, line, -1L));
    for (int child = line + 1; child <= lastChild; ++child)
      SendScintilla(SCI_SETFOLDLEVEL, child, SendScintilla(SCI_GETFOLDLEVEL, child) - 1);
    SendScintilla(SCI_SETFOLDLEVEL, line, SendScintilla(SCI_GETFOLDLEVEL, line) & ~SC_FOLDLEVELHEADERFLAG);
    SendScintilla(SCI_MARKERDELETE, line, ManualRegionMarker);
  }
}

void EditorControl::ToggleOutlining() {
  if (HasSelection()) {
    const int first = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONSTART)));
    const int last = static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETSELECTIONEND)));
    bool any = false;
    for (int line = first; line <= last; ++line) {
      if (SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG) {
        ToggleFold(line);
        any = true;
      }
    }
    if (any) return;
  }
  int line = CaretLine();
  if (!(SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG))
    line = static_cast<int>(SendScintilla(SCI_GETFOLDPARENT, line));
  if (line >= 0) ToggleFold(line);
}

void EditorControl::ToggleAllOutlining() {
  for (int line = lines() - 1; line >= 0; --line)
    if (SendScintilla(SCI_GETFOLDLEVEL, line) & SC_FOLDLEVELHEADERFLAG) ToggleFold(line);
}

void EditorControl::CollapseToDefinitions() {
  automaticOutlining_ = true;
  RefreshFoldLevels();
  ToggleAllOutlining();
}

void EditorControl::StopOutlining() {
  automaticOutlining_ = false;
  foldTimer_->stop();
  SendScintilla(SCI_FOLDALL, static_cast<long>(SC_FOLDACTION_EXPAND));
  for (int line = 0; line < lines(); ++line) SendScintilla(SCI_SETFOLDLEVEL, line, static_cast<long>(SC_FOLDLEVELBASE));
  SendScintilla(SCI_MARKERDELETEALL, ManualRegionMarker);
  regions_.clear();
  captions_.clear();
}

void EditorControl::SetOutliningEnabled(bool enabled) {
  if (enabled == outliningEnabled_) return;
  outliningEnabled_ = enabled;
  SendScintilla(SCI_SETMARGINWIDTHN, kFoldMargin, static_cast<long>(enabled ? kFoldMarginWidth : 0));
  if (enabled) {
    RefreshFoldLevels();
  } else {
    SendScintilla(SCI_FOLDALL, static_cast<long>(SC_FOLDACTION_EXPAND));
  }
  viewport()->update();
}

void EditorControl::SetAutomaticOutlining(bool automatic) {
  automaticOutlining_ = automatic;
  if (automatic) RefreshFoldLevels();
}

void EditorControl::SetLineNumbersShown(bool shown) {
  lineNumbersShown_ = shown;
  lineNumberDigits_ = 0;
  if (shown)
    UpdateLineNumberWidth();
  else
    setMarginWidth(kLineNumberMargin, 0);
}

void EditorControl::UpdateLineNumberWidth() {
  // Wide enough for the last line's number in the margin's font; measured again only when the
  // number gains or loses a digit.
  const int digits = static_cast<int>(std::to_string(std::max(lines(), 1)).size());
  if (!lineNumbersShown_ || digits == lineNumberDigits_) return;
  lineNumberDigits_ = digits;
  const std::string widest(static_cast<std::size_t>(digits), '9');
  const int width = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, static_cast<unsigned long>(STYLE_LINENUMBER), widest.c_str()));
  setMarginWidth(kLineNumberMargin, std::max(kFirstLineNumberWidth, width + kLineNumberPadding));
}

}  // namespace ordwell::gui
