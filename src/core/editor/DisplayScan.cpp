/*
 * Walks the visible text once, character by character, and gives each character a colour class. At
 * each word start the word may open or close a comment, count as a number or go to the classifier,
 * which can claim a span reaching over several words. Until the walk has passed spanEnd, the
 * span's class wins and no new word is examined. Comment, string and bracket state is carried
 * along and reset at line ends, except for comment blocks, which run on until REMEND. ScanState
 * carries the caret and hover in and the help, the typed word and a case fix out.
 */
#include "core/editor/DisplayScan.h"

#include <algorithm>
#include <array>

namespace ordwell {
namespace {

// Limits the search made at the start of a scan and after each fold. A block whose REMEND is not
// wholly within this many characters counts as not open.
constexpr std::size_t kCommentLookAhead = 5000;

constexpr std::array<bool, 256> MakeDelimiters() {
  std::array<bool, 256> table{};
  // The cast to unsigned char here and in IsWordDelimiter keeps characters above 127 from becoming
  // negative indexes.
  for (const char c : std::string_view(" \t\n,./?<>;:\\\"'{[}]~`%^&*()-+=!"))
    table[static_cast<unsigned char>(c)] = true;
  return table;
}
constexpr std::array<bool, 256> kDelimiters = MakeDelimiters();

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// Position of word (upper case) in text without regard to case, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view word) {
  if (word.empty() || text.size() < word.size()) return std::string_view::npos;
  for (std::size_t i = 0; i + word.size() <= text.size(); ++i) {
    if (Upper(text[i]) != word[0]) continue;
    std::size_t k = 1;
    while (k < word.size() && Upper(text[i + k]) == word[k]) ++k;
    if (k == word.size()) return i;
  }
  return std::string_view::npos;
}

// A comment block is open at from when "REMEND" comes soon and no "REMSTART" before it.
bool InsideCommentBlock(std::string_view text, std::size_t from) {
  // from must not lie beyond the text, or substr throws; the scan passes only positions before its
  // end. With REMEND at 40 and REMSTART at 90 the block is open; with REMSTART at 10 it is not.
  const std::string_view window = text.substr(from, kCommentLookAhead);
  const std::size_t end = FindNoCase(window, "REMEND");
  if (end == std::string_view::npos) return false;
  const std::size_t start = FindNoCase(window, "REMSTART");
  return start == std::string_view::npos || start > end;
}

bool AllDigits(std::string_view word) {
  // The point is a word delimiter, so "3.14" reaches this as "3" and "14".
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

TextClass SpanClass(int code) {
  switch (code) {
    case 1: return TextClass::Keyword;
    case 2: return TextClass::Function;
    case 3: return TextClass::Type;
    case 4: return TextClass::Variable;
    case 5: return TextClass::Constant;
    default: return TextClass::Standard;
  }
}

// The slash is missing here because the scan must first see whether it begins a comment.
bool IsSymbol(char c) {
  return c == '<' || c == '>' || c == ':' || c == '+' || c == '-' || c == '*' || c == ',' || c == '(' || c == ')' ||
         c == '=';
}

}  // namespace

bool IsWordDelimiter(char c) { return kDelimiters[static_cast<unsigned char>(c)]; }

int ClassifyForScan(const KeywordTable& keywords, CodeItemStore& codeItems, bool allowVariableFix,
                    std::string_view text, std::size_t b, char first, char second, int line, ScanState& st) {
  WordAt word;
  word.text = text;
  word.begin = b;
  word.first = first;
  word.second = second;
  word.line = line;
  word.end = text.size();
  word.caret = st.caret;
  word.hover = st.hover;
  word.completionActive = st.completionActive;
  word.allowVariableFix = allowVariableFix;
  const Classification result = ClassifyWord(keywords, codeItems, word, st.help);
  // Without a match spanEnd keeps its old value, so the scan goes on to colour the word as plain
  // text.
  if (result.wordClass == WordClass::None) return 0;
  st.spanEnd = static_cast<long long>(result.lastOffset);
  // There is room for one fix per scan: a later word's fix replaces an earlier one.
  if (result.caseFix) {
    st.fixOffset = result.caseFix->offset;
    st.fixText = result.caseFix->text;
  }
  return static_cast<int>(result.wordClass);
}

DisplayScanResult RunDisplayScan(const DisplayScanInput& in, ScanState& st) {
  st.help.StatusHelpText.clear();
  st.help.TooltipText.clear();
  st.help.DefinitionFile.clear();
  st.help.DefinitionLine = -1;
  // Every position is greater than -1, so no span is open at the first character, even at offset
  // 0. This is why positions are compared as signed numbers.
  st.spanEnd = -1;
  st.help.CurrentHelpPage = "main.htm";
  st.fixText.clear();
  if (!st.completionActive) st.help.CompletionWord.clear();

  const std::string_view text = in.text;
  const std::size_t end = std::min(in.end, text.size());
  DisplayScanResult result;
  if (in.first >= end) return result;
  result.looks.resize(end - in.first, static_cast<CharLook>(TextClass::Standard));

  // The scan begins at a line start, so no string or line comment can be open there. A comment
  // block can, and only the text ahead is searched to find out.
  bool inLineComment = false, inCommentBlock = InsideCommentBlock(text, in.first), inString = false;
  bool lineHidden = false, afterHidden = false;
  int bracketDepth = 0;
  int line = in.firstLine;
  bool lineMarked = in.hasColourMarker && in.hasColourMarker(line);
  if (in.isHidden) lineHidden = in.isHidden(line);
  TextClass spanClass = TextClass::Standard;
  std::size_t wordEnd = in.first;  // the open word is [wordStart, wordEnd)

  for (std::size_t p = in.first; p < end; ++p) {
    const char c = text[p];
    // Hidden characters keep the Standard look given by resize. Only line feeds matter here, as
    // they move the line number and may end the fold.
    if (lineHidden) {
      // Folded lines are drawn as the fold; the lines after them start afresh.
      if (c == '\n') {
        ++line;
        lineHidden = in.isHidden(line);
        lineMarked = in.hasColourMarker && in.hasColourMarker(line);
        afterHidden = true;
        // Makes the first character after the fold begin a new word.
        wordEnd = p + 1;
      }
      continue;
    }
    if (afterHidden) {
      afterHidden = false;
      inLineComment = inString = false;
      // The skipped lines may have opened or closed a block, so the state from before the fold no
      // longer holds.
      inCommentBlock = InsideCommentBlock(text, p);
      bracketDepth = 0;
    }
    const auto pos = static_cast<long long>(p);

    if (p >= wordEnd && c != '\n') {
      std::size_t stop = p;
      while (stop < end && !IsWordDelimiter(text[stop])) ++stop;
      // A delimiter gives an empty word and moves on by one character, so each delimiter is looked
      // at alone. A word moves wordEnd past its last letter, and its other letters skip this
      // block.
      wordEnd = stop > p ? stop : p + 1;
      const std::string_view word = text.substr(p, stop - p);
      // Each later word that begins before the caret overwrites the one before, so the last one
      // stays. It is taken whole: with the caret in the middle of "foobar" it is still "foobar". A
      // delimiter other than a line feed stores an empty word.
      if (p < st.caret && pos > st.spanEnd && !st.completionActive && !inLineComment && !inCommentBlock && !inString) {
        st.help.CompletionWord = std::string(word);
        st.completionWordStart = p;
      }
      if (pos > st.spanEnd && !inLineComment && !inString && !word.empty()) {
        std::string upper(word);
        for (char& u : upper) u = Upper(u);
        if (inCommentBlock) {
          if (upper == "REMEND") {
            inCommentBlock = false;
            // The block is over, but the rest of the line after REMEND is still shown as comment.
            inLineComment = true;
          }
        } else if (upper == "REM") {
          inLineComment = true;
        } else if (upper == "REMSTART") {
          inCommentBlock = true;
        } else if (AllDigits(upper)) {
          // spanEnd is inclusive: "120" at offset 4 gives 6.
          st.spanEnd = static_cast<long long>(p + word.size() - 1);
          spanClass = TextClass::Symbol;
        } else if (in.classify) {
          // The classifier gets the whole text, not just this word, so that it can match commands
          // of several words and set spanEnd past them. A one-letter word passes a null character
          // as its second letter.
          const int code = in.classify(text, p, upper[0], upper.size() > 1 ? upper[1] : '\0', line, st);
          spanClass = SpanClass(code);
        }
      }
    }

    bool stringJustClosed = false;
    if (c == '"') {
      inString = !inString;
      // The closing quote has already left the string, so this flag is what gives it the string
      // colour like the opening one.
      stringJustClosed = !inString;
    }

    const bool selected = p >= in.selectionStart && p < in.selectionEnd;
    bool symbol = false;
    bool red = false;
    if (pos > st.spanEnd && !inLineComment && !inCommentBlock && !inString) {
      // Comments start on every line; symbols and the bracket check only where the text shows
      // its own colours (not selected, no colour marker).
      const bool ownColours = !selected && !lineMarked;
      if (c == '`') {
        inLineComment = true;
      } else if (c == '/') {
        // The look ahead is bounded by the text and not by the visible end, so a comment whose
        // second slash lies just past the view is still recognised.
        if (p + 1 < text.size() && text[p + 1] == '/')
          inLineComment = true;
        else
          symbol = ownColours;
      } else if (IsSymbol(c)) {
        symbol = ownColours;
      } else if (c == '{' || c == '}' || c == '@') {
        red = ownColours;
      }
      if (in.bracketCheck && ownColours) {
        if (c == '(') ++bracketDepth;
        // In "(a))" the depth goes 1, 0, -1 and the last bracket turns red. A bracket left open is
        // not marked.
        if (c == ')' && --bracketDepth < 0) red = true;
      }
    }

    TextClass cls;
    // The order decides. Spans come first, so keywords keep their colour when selected. Comments
    // come before strings because a quote inside a comment flips inString too.
    if (pos <= st.spanEnd)
      cls = spanClass;
    else if (inLineComment || inCommentBlock)
      cls = TextClass::Comment;
    else if (inString || stringJustClosed)
      cls = TextClass::String;
    else if (symbol)
      cls = TextClass::Symbol;
    else if (selected || lineMarked)
      cls = TextClass::OnMarker;
    else
      cls = TextClass::Standard;
    // The class fills the low four bits and the flag sits above them: a red closing bracket is 6 |
    // 0x10 = 0x16.
    result.looks[p - in.first] = static_cast<CharLook>(static_cast<CharLook>(cls) | (red ? kRedBackground : 0));

    // Runs after the line feed got its own look, so the feed still belongs to the line it ends.
    // inCommentBlock is deliberately not reset.
    if (c == '\n') {
      bracketDepth = 0;
      inLineComment = inString = false;
      ++line;
      lineMarked = in.hasColourMarker && in.hasColourMarker(line);
      lineHidden = in.isHidden && in.isHidden(line);
    }
  }
  return result;
}

}  // namespace ordwell
