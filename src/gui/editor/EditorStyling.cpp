#include "gui/editor/EditorStyling.h"

#include <QToolTip>
#include <algorithm>
#include <optional>

#include "core/app/EditorSettings.h"
#include "core/text/Cp1252.h"
#include "gui/app/QtText.h"
#include "gui/editor/EditorControl.h"

namespace ordwell::gui {
namespace {

using S = QsciScintillaBase;
constexpr long kLookAhead = 5000 + 1024;  // the comment look-ahead and room for the last word's match

}  // namespace

DisplayScanResult EditorStyling::ScanRange(long first, long end, int firstLine, ScanState& state) {
  // Only the text from first on is made contiguous: asking for the text before it would move
  // Scintilla's gap (where the typing happens) across half the document on every key.
  const long length = control_.SendScintilla(S::SCI_GETLENGTH);
  const long viewEnd = std::min(length, std::max(end, first + kLookAhead));
  const auto* data =
      reinterpret_cast<const char*>(control_.SendScintilla(S::SCI_GETRANGEPOINTER, first, viewEnd - first));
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
  const auto selectionStart = static_cast<std::size_t>(control_.SendScintilla(S::SCI_GETSELECTIONSTART));
  const auto selectionEnd = static_cast<std::size_t>(control_.SendScintilla(S::SCI_GETSELECTIONEND));
  const auto clamped = [&](std::size_t at) { return at >= start ? toScan(at) : 0; };

  DisplayScanInput in;
  in.text = window ? std::string_view(window->bytes) : utf8;
  in.first = 0;
  in.end = toScan(static_cast<std::size_t>(end));
  in.firstLine = firstLine;
  in.selectionStart = clamped(selectionStart);
  in.selectionEnd = clamped(selectionEnd);
  const long markerMask = (1 << EditorControl::BreakpointLineColour) | (1 << EditorControl::CurrentLineColour);
  in.hasColourMarker = [this, markerMask](int line) {
    return (control_.SendScintilla(S::SCI_MARKERGET, line) & markerMask) != 0;
  };
  in.isHidden = [this](int line) { return control_.SendScintilla(S::SCI_GETLINEVISIBLE, line) == 0; };
  in.bracketCheck = control_.services().settings->AllowBracketBalanceCheck;
  if (control_.services().makeClassifier) in.classify = control_.services().makeClassifier();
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

bool EditorStyling::Restyle(bool completionActive) {
  if (restyling_ || !control_.services().settings) return false;
  const long length = control_.SendScintilla(S::SCI_GETLENGTH);
  const long firstVisible = control_.SendScintilla(S::SCI_GETFIRSTVISIBLELINE);
  const long firstLine = control_.SendScintilla(S::SCI_DOCLINEFROMVISIBLE, firstVisible);
  const long lastLine = control_.SendScintilla(S::SCI_DOCLINEFROMVISIBLE,
                                               firstVisible + control_.SendScintilla(S::SCI_LINESONSCREEN) + 1);
  const long first = control_.SendScintilla(S::SCI_POSITIONFROMLINE, firstLine);
  long end = control_.SendScintilla(S::SCI_POSITIONFROMLINE, lastLine + 1);
  if (end < 0 || end > length) end = length;
  if (first < 0 || first >= end) return false;

  scan_.caret = static_cast<std::size_t>(control_.SendScintilla(S::SCI_GETCURRENTPOS));
  scan_.completionActive = completionActive;
  const DisplayScanResult result = ScanRange(first, end, static_cast<int>(firstLine), scan_);

  if (styledStart_ != first || styled_ != result.looks) {
    restyling_ = true;
    control_.SendScintilla(S::SCI_STARTSTYLING, first, 0L);
    control_.SendScintilla(S::SCI_SETSTYLINGEX, static_cast<unsigned long>(result.looks.size()),
                           reinterpret_cast<const char*>(result.looks.data()));
    restyling_ = false;
    styledStart_ = first;
    styled_ = result.looks;
  }
  if (!scan_.fixText.empty()) {
    // The case fix of a declared name is an edit; it waits until the paint is over.
    const long at = static_cast<long>(scan_.fixOffset);
    const QByteArray fix = QByteArray::fromStdString(scan_.fixText);
    QMetaObject::invokeMethod(
        &control_,
        [this, at, fix] {
          if (at + fix.size() > control_.SendScintilla(S::SCI_GETLENGTH)) return;
          control_.SendScintilla(S::SCI_SETTARGETSTART, at);
          control_.SendScintilla(S::SCI_SETTARGETEND, at + static_cast<long>(fix.size()));
          control_.SendScintilla(S::SCI_REPLACETARGET, static_cast<unsigned long>(fix.size()), fix.constData());
        },
        Qt::QueuedConnection);
  }
  return true;
}

void EditorStyling::ShowTooltip(int position, int x, int y) {
  if (!control_.services().settings || !control_.services().settings->AllowToolTips || position < 0) return;
  // Classifying the hovered line alone fills the tooltip; the caret's results stay as they are.
  ScanState state = scan_;
  state.hover = static_cast<std::size_t>(position);
  const long line = control_.SendScintilla(S::SCI_LINEFROMPOSITION, static_cast<long>(position));
  const long first = control_.SendScintilla(S::SCI_POSITIONFROMLINE, line);
  const long length = control_.SendScintilla(S::SCI_GETLENGTH);
  long end = control_.SendScintilla(S::SCI_POSITIONFROMLINE, line + 1);
  if (end < 0 || end > length) end = length;
  ScanRange(first, end, static_cast<int>(line), state);
  if (!state.help.TooltipText.empty())
    QToolTip::showText(control_.viewport()->mapToGlobal(QPoint(x, y)), FromCp1252(state.help.TooltipText), &control_);
}

}  // namespace ordwell::gui
