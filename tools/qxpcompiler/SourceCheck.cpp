/*
 * Checks the block structure of a source and collects the operations of its main program in one
 * pass, stopping at the first error. Translate feeds the lines in order to one Translator, which
 * skips remark blocks, splits each line into statements, and keeps the open blocks on a stack.
 * Statements that neither open nor close a block may become operations. Blocks left open show only
 * at the end, so Finish has to follow the last line. Operations collected before an error stay in
 * the program.
 */
#include "SourceCheck.h"

#include <cctype>
#include <cstring>

namespace qxpc {
namespace {

struct Block {
  const char* opener;
  const char* closer;
};

// Openers and closers of the dialect's blocks. CASE blocks live inside SELECT.
constexpr Block kBlocks[] = {
    {"FUNCTION", "ENDFUNCTION"}, {"FOR", "NEXT"},     {"WHILE", "ENDWHILE"},
    {"REPEAT", "UNTIL"},         {"DO", "LOOP"},      {"IF", "ENDIF"},
    {"SELECT", "ENDSELECT"},     {"CASE", "ENDCASE"}, {"TYPE", "ENDTYPE"},
};

// A block still waiting for its closer. The pointer leads into kBlocks, so two blocks are the same
// kind when their addresses are equal. The line is where the opener stood, for the message.
struct Open {
  const Block* block;
  int line;
};

std::string Upper(std::string text) {
  // The cast is needed because toupper is undefined for negative char values, which bytes above
  // 127 can be.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// '$' and '#' belong to the word, so a name such as "a$" is not cut short.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#'; }

// Gives the word in capitals, which makes keywords match in any case. Empty for a blank statement
// or one that starts with another sign.
std::string FirstWord(const std::string& statement) {
  std::size_t i = statement.find_first_not_of(" \t");
  if (i == std::string::npos) return {};
  const std::size_t start = i;
  while (i < statement.size() && IsWordChar(statement[i])) ++i;
  return Upper(statement.substr(start, i - start));
}

// The word after the first one, or empty when a statement's first word stands alone.
std::string SecondWord(const std::string& statement) {
  // For a blank statement this is npos, which is past any size, so the loop and the test below
  // both end at once.
  std::size_t i = statement.find_first_not_of(" \t");
  while (i < statement.size() && IsWordChar(statement[i])) ++i;
  return i < statement.size() ? FirstWord(statement.substr(i)) : std::string();
}

std::string Error(const std::string& what, int line) { return what + " at line " + std::to_string(line) + "."; }

// One statement of code: its text outside strings (strings blanked) and its string literals.
struct Statement {
  std::string code;
  std::vector<std::string> literals;
};

// A division whose divisor is a literal zero ("/ 0", "/0.0"), outside strings.
bool DividesByZeroLiteral(const std::string& code) {
  for (std::size_t slash = code.find('/'); slash != std::string::npos; slash = code.find('/', slash + 1)) {
    std::size_t i = code.find_first_not_of(" \t", slash + 1);
    // Only blanks follow this slash, so there cannot be a later one to look at.
    if (i == std::string::npos) return false;
    bool digits = false, nonZero = false;
    while (i < code.size() && (std::isdigit(static_cast<unsigned char>(code[i])) || code[i] == '.')) {
      digits |= code[i] != '.';
      nonZero |= code[i] >= '1' && code[i] <= '9';
      ++i;
    }
    // "/ 0.0" has digits and none above zero, so it counts. "/ 0.5" has a 5, "/ ." has no digit,
    // and "/ 0x" goes on as a word, so none of these do.
    if (digits && !nonZero && (i == code.size() || !IsWordChar(code[i]))) return true;
  }
  return false;
}

// Carries the open blocks and the remark block from one line to the next, so a single instance
// must see the lines of a source in order.
class Translator {
 public:
  explicit Translator(Program& program) : program_(program) {}

  std::optional<CompileError> Line(std::string text, int line) {
    // The break mark is taken off first, so that the first word behind it is recognised. It is
    // recorded before the operations of its line, and so announced before they run.
    if (!text.empty() && text[0] == '!') {
      text.erase(0, 1);
      if (!InFunction()) program_.operations.push_back({Operation::Break, line, {}});
    }
    // Inside a remark block the line is not split, so an open quote there is no error. The line
    // with REMEND is dropped as a whole.
    if (remBlockLine_ >= 0) {
      if (FirstWord(text) == "REMEND") remBlockLine_ = -1;
      return std::nullopt;
    }
    std::vector<Statement> statements;
    // The whole line is split before any statement is handled, so an unterminated string is
    // reported ahead of a block error earlier on the same line.
    if (auto error = Split(text, line, statements)) return error;
    for (const Statement& statement : statements)
      if (auto error = Handle(statement, line)) return error;
    return std::nullopt;
  }

  std::optional<CompileError> Finish() {
    if (remBlockLine_ >= 0) return CompileError{Error("REMSTART without REMEND", remBlockLine_), remBlockLine_};
    // The innermost block is reported: with FUNCTION and then FOR open, the message is about FOR.
    if (!open_.empty()) return Unclosed(open_.back());
    return std::nullopt;
  }

 private:
  // Looks through the whole stack, because other blocks may be open inside the function.
  bool InFunction() const {
    for (const Open& open : open_)
      if (std::strcmp(open.block->opener, "FUNCTION") == 0) return true;
    return false;
  }

  static CompileError Unclosed(const Open& open) {
    return {Error(std::string(open.block->opener) + " without " + open.block->closer, open.line), open.line};
  }

  // "REM" as the first word of a statement: the rest of the line is a comment.
  static bool RemarkStartsAt(const std::string& text, std::size_t i) {
    // The character after the three letters must end the word, or REMSTART would be taken for a
    // remark and its block never begin.
    return Upper(text.substr(i, 3)) == "REM" && (i + 3 == text.size() || !IsWordChar(text[i + 3]));
  }

  // Splits a line into statements at ":" and drops comments; a string must end on its line.
  static std::optional<CompileError> Split(const std::string& text, int line, std::vector<Statement>& out) {
    Statement current;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      // True while the current statement holds only blanks, also again after a ":". A string
      // leaves its two quotes in the code, so REM behind one is not a statement start.
      const bool statementStart = current.code.find_first_not_of(" \t") == std::string::npos;
      if (c == '`' || (c == '/' && i + 1 < text.size() && text[i + 1] == '/') ||
          (statementStart && RemarkStartsAt(text, i)))
        break;
      if (c == '"') {
        // The whole string is skipped in one step, so a ":", "//" or "`" inside it neither splits
        // the line nor starts a comment.
        const std::size_t end = text.find('"', i + 1);
        if (end == std::string::npos) return CompileError{Error("Unterminated string", line), line};
        current.literals.push_back(text.substr(i + 1, end - i - 1));
        current.code += "\"\"";
        i = end;
      } else if (c == ':') {
        out.push_back(std::move(current));
        current = {};
      } else {
        current.code += c;
      }
    }
    // The last statement has no ":" behind it. It may be blank, which Handle ignores.
    out.push_back(std::move(current));
    return std::nullopt;
  }

  std::optional<CompileError> Handle(const Statement& statement, int line) {
    const std::string word = FirstWord(statement.code);
    if (word.empty()) return std::nullopt;
    if (word == "REMSTART") {
      remBlockLine_ = line;
      return std::nullopt;
    }
    if (word == "REMEND") return CompileError{Error("REMEND without REMSTART", line), line};
    // Text after THEN makes the IF complete on its line, so nothing is pushed and no ENDIF is
    // expected. The word after THEN decides the operation: IF a THEN PRINT "x" is translated as a
    // PRINT.
    if (word == "IF" && SingleLineIf(statement.code)) {
      Translate(statement, AfterThen(statement.code), line);
      return std::nullopt;
    }
    if (word == "ELSE" || word == "ELSEIF") {
      // Only the innermost block counts, so an ELSE inside a FOR that was opened within the IF is
      // an error.
      if (open_.empty() || std::strcmp(open_.back().block->opener, "IF") != 0)
        return CompileError{Error(word + " without IF", line), line};
      return std::nullopt;
    }
    // LOOP OBJECT, LOOP SOUND and LOOP MUSIC are commands of several words, not the end of a DO loop.
    if (word == "LOOP" && !SecondWord(statement.code).empty()) {
      Translate(statement, word, line);
      return std::nullopt;
    }
    for (const Block& block : kBlocks) {
      if (word == block.opener) return Opened(block, line);
      if (word == block.closer) return Closed(block, line);
    }
    Translate(statement, word, line);
    return std::nullopt;
  }

  std::optional<CompileError> Opened(const Block& block, int line) {
    if (std::strcmp(block.opener, "FUNCTION") == 0 && InFunction()) {
      // Reports the outer function at its own line, even when other blocks were opened inside it
      // since. Comparing the pointers is enough, as both entries come from kBlocks.
      for (const Open& open : open_)
        if (open.block->opener == block.opener) return Unclosed(open);
    }
    if (std::strcmp(block.opener, "CASE") == 0 &&
        (open_.empty() || std::strcmp(open_.back().block->opener, "SELECT") != 0))
      return CompileError{Error("CASE without SELECT", line), line};
    open_.push_back({&block, line});
    return std::nullopt;
  }

  std::optional<CompileError> Closed(const Block& block, int line) {
    if (!open_.empty() && open_.back().block == &block) {
      open_.pop_back();
      return std::nullopt;
    }
    // A block that is open further out means an inner block was left open; otherwise the closer is stray.
    for (const Open& open : open_)
      if (open.block == &block) return Unclosed(open_.back());
    return CompileError{Error(std::string(block.closer) + " without " + block.opener, line), line};
  }

  // "IF a THEN" with nothing behind it is not a single-line IF and opens a block.
  static bool SingleLineIf(const std::string& code) { return !AfterThenText(code).empty(); }

  static std::string AfterThenText(const std::string& code) {
    const std::string upper = Upper(code);
    // Looks for THEN as a whole word, passing over names that contain it. Strings are already
    // blanked, so a THEN inside one is not found. Upper keeps the length, so positions found in
    // the capitals also fit the original.
    for (std::size_t at = upper.find("THEN"); at != std::string::npos; at = upper.find("THEN", at + 1)) {
      const bool wordStart = at == 0 || !IsWordChar(upper[at - 1]);
      const bool wordEnd = at + 4 >= upper.size() || !IsWordChar(upper[at + 4]);
      if (wordStart && wordEnd) {
        const std::string rest = code.substr(at + 4);
        const auto first = rest.find_first_not_of(" \t");
        return first == std::string::npos ? std::string() : rest.substr(first);
      }
    }
    return {};
  }

  static std::string AfterThen(const std::string& code) { return FirstWord(AfterThenText(code)); }

  // The main program's operations; function bodies run only when called, which the stand-in does not do.
  void Translate(const Statement& statement, const std::string& word, int line) {
    if (InFunction()) return;
    // Recorded before the PRINT of the same statement, so a run stops at the division and prints
    // nothing from it.
    if (DividesByZeroLiteral(statement.code)) program_.operations.push_back({Operation::DivideByZero, line, {}});
    // A PRINT without string literals gives no operation, since expressions are not evaluated.
    if (word == "PRINT" && !statement.literals.empty()) {
      std::string text;
      for (const std::string& literal : statement.literals) text += literal;
      program_.operations.push_back({Operation::Print, line, text});
    }
    if (word == "END") program_.operations.push_back({Operation::End, line, {}});
  }

  Program& program_;
  std::vector<Open> open_;
  // The line of the open REMSTART, or -1 outside a remark block, because 0 is a valid line.
  int remBlockLine_ = -1;
};

}  // namespace

std::optional<CompileError> Translate(const std::vector<std::string>& lines, Program& program,
                                      const std::function<void(int)>& progress) {
  Translator translator(program);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (auto error = translator.Line(lines[n], static_cast<int>(n))) return error;
    // Told as the number of lines done, so the last call equals the size. A line with an error is
    // not counted.
    progress(static_cast<int>(n + 1));
  }
  return translator.Finish();
}

}  // namespace qxpc
