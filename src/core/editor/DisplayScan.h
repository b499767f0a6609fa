#pragma once
// The colour of every visible character of a source view, and what the words at the caret and
// under the mouse tell (command help, tooltip, definition, the word being typed).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/language/ClassifyWord.h"

namespace ordwell {

// Text colour classes; the settings give each its colour.
enum class TextClass : std::uint8_t {
  Standard,
  Keyword,
  Function,
  Type,
  Variable,
  Constant,
  Symbol,  // numbers and symbols
  Comment,
  String,
  OnMarker,  // plain text on a selected or marked line takes the selection's or marker's colour
};
inline constexpr int kTextClassCount = 10;

// One character's look: the text class in the low bits, the red background flag above them.
using CharLook = std::uint8_t;
inline constexpr CharLook kRedBackground = 0x10;
inline constexpr TextClass ClassOf(CharLook look) { return static_cast<TextClass>(look & 0x0F); }

// What the scan and the word classification keep while they walk the visible text: the fields of
// the editor control that one paint rebuilds.
struct ScanState {
  // Inputs from the control.
  std::size_t caret = 0;
  std::size_t hover = 0;
  bool completionActive = false;
  // Results: the command help of the caret's word, the tooltip of the hovered word, the definition
  // target and the word being typed.
  CommandHelp help;
  std::size_t completionWordStart = 0;
  long long spanEnd = -1;  // last character of the current classified span
  // An edit the classification asks for: the case of a declared name fixed (empty when none).
  std::size_t fixOffset = 0;
  std::string fixText;
};

// Classifies the word that begins at b (keyword, function, type, variable, constant, label or
// nothing) and fills state; returns the class code (1 keyword, 2 function, 3 type, 4 variable,
// 5 constant, -1 label, 0 none) and on a match sets state.spanEnd to the match's last character.
using WordClassifier =
    std::function<int(std::string_view text, std::size_t b, char first, char second, int line, ScanState& state)>;

// The editor's word classification (ClassifyWord against the keyword table and the code model) in the
// form the scan calls it.
int ClassifyForScan(const KeywordTable& keywords, CodeItemStore& codeItems, bool allowVariableFix,
                    std::string_view text, std::size_t b, char first, char second, int line, ScanState& state);

struct DisplayScanInput {
  std::string_view text;           // the whole document, lines separated by line feeds
  std::size_t first = 0;           // first visible character (a line start)
  std::size_t end = 0;             // one past the last visible character
  int firstLine = 0;               // 0-based line of first
  std::size_t selectionStart = 0;  // selection [start, end); empty when equal
  std::size_t selectionEnd = 0;
  // 0-based lines that carry a colour marker (breakpoint or current line) or are hidden in a fold.
  std::function<bool(int line)> hasColourMarker;
  std::function<bool(int line)> isHidden;
  bool bracketCheck = true;
  WordClassifier classify;  // may be empty: no word is then classified
};

struct DisplayScanResult {
  std::vector<CharLook> looks;  // one per character of [first, end)
};

// Runs the scan; state's results are reset first (the word being typed only while no completion
// list is open).
DisplayScanResult RunDisplayScan(const DisplayScanInput& input, ScanState& state);

// The 30 characters that end words in the editor.
bool IsWordDelimiter(char c);

}  // namespace ordwell
