#pragma once
// The declarations the semantic parser reads from a statement, each given the statement text (as
// written, trimmed) that follows its keyword and the blank after it. Results point into that text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// Blanks are spaces and tabs.
bool IsBlank(char c);
// Characters of names: letters, digits, "_", "#" and "$".
bool IsNameChar(char c);
// Whether statement begins with keyword (without regard to case) followed by a blank.
bool BeginsWithKeyword(std::string_view statement, std::string_view keyword);

// "FUNCTION name(arguments)": the name ends at the first "(" or blank, the header just after the
// first ")".
struct FunctionHeader {
  bool complete = false;  // false: "Incomplete function definition"
  std::string_view name;
  std::string_view header;
};
FunctionHeader ParseFunctionHeader(std::string_view rest);
// The names in the brackets of a complete header, as written: "Move(x#, y#, speed as integer)"
// gives x#, y# and speed.
std::vector<std::string> FunctionArguments(std::string_view rest, const FunctionHeader& header);

// "GLOBAL", "LOCAL" and "#CONSTANT": "a, b, c" declares three names; "a = 1, b = 2" only a; "DIM
// name" the array's name. A name followed by "AS word" has that word as its type.
struct DeclaredName {
  std::string_view name;
  std::string_view type;
};
struct VariableDeclaration {
  std::vector<DeclaredName> names;  // the names read before any error
  bool complete = true;             // false: "Incomplete variable definition"
};
VariableDeclaration ParseVariableDeclaration(std::string_view rest);

// "DIM name(size) AS type": one name per statement; the type only when "AS" directly follows the
// name after one blank, so "grid(10) AS integer" has none.
struct ArrayDeclaration {
  bool complete = false;  // false: "Incomplete variable/array definition"
  std::string_view name;
  std::string_view type;
};
ArrayDeclaration ParseArrayDeclaration(std::string_view rest);

// The label a statement ended by ":" defines: its text (without the ":") trimmed, of letters,
// digits and "_" only.
std::optional<std::string_view> LabelName(std::string_view statement);

// The first word of a statement (letters, digits, "_", "#", "$"): a field of a type declaration.
std::string_view FirstWord(std::string_view statement);

}  // namespace ordwell
