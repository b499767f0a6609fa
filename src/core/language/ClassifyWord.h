#pragma once
// The class of each word the editor draws: a command of the dialect, a name the program declares,
// or nothing; and, for the word at the caret or under the mouse, the command help it yields.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

class CodeItemStore;
class KeywordTable;

enum class WordClass : int {
  Label = -1,  // at its definition
  None = 0,
  Keyword = 1,
  Function = 2,
  Type = 3,
  Variable = 4,
  Constant = 5,
};

// The word being drawn and where the control's caret and mouse are.
struct WordAt {
  std::string_view text;  // the editor's whole text, 8-bit
  std::size_t begin = 0;  // where the word begins
  char first = 0;         // its first character in upper case
  char second = 0;        // its second character in upper case; 0 for a word of one character
  int line = 0;           // 0-based line of the word
  std::size_t end = 0;    // end of the text
  std::size_t caret = 0;
  std::size_t hover = 0;  // offset under the mouse at the last tooltip request
  bool completionActive = false;
  bool allowVariableFix = false;  // the setting AllowVariableFix
};

// The calling editor control's command-help fields that a classification writes. The control
// resets them at the start of every paint (CurrentHelpPage to "main.htm") and publishes
// CurrentHelpPage as the process-wide help page after the paint.
struct CommandHelp {
  std::string StatusHelpText;
  std::string TooltipText;
  int DefinitionLine = -1;  // 1-based, as the code model counts
  std::string DefinitionFile;
  std::string CompletionWord;
  std::string CurrentHelpPage = "main.htm";
};

// An edit the editor applies: the variable case fix.
struct TextReplacement {
  std::size_t offset = 0;
  std::size_t length = 0;
  std::string text;
};

struct Classification {
  WordClass wordClass = WordClass::None;
  std::size_t lastOffset = 0;              // on a match: the offset of its last character
  std::optional<TextReplacement> caseFix;  // with AllowVariableFix: the name as declared
};

// Keywords first (no lock needed), then the declared names under the code item lock, taken within
// 1 ms or not at all (then the word is unclassified for this call).
Classification ClassifyWord(const KeywordTable& keywords, CodeItemStore& codeItems, const WordAt& word,
                            CommandHelp& help);

// Help pages, relative to the help folder as the dialect writes them.
inline constexpr const char* kVariableHelpPage = "commands\\core\\dim.htm";
inline constexpr const char* kConstantHelpPage = "commands\\core\\#constant.htm";
inline constexpr const char* kLabelHelpPage = "commands\\core\\goto.htm";

// The file of a help page: qxpLocation + "Help/" + page, with '\' turned into '/' and each part
// found without regard to case when the exact name does not exist.
std::string HelpPagePath(const std::string& qxpLocation, std::string_view helpPage);

}  // namespace ordwell
