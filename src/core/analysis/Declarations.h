#pragma once
// The declarations the semantic parser reads from a statement, each given the statement text (as
// written, trimmed) that follows its keyword and the blank after it. Results point into that text.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/TextLines.h"

namespace ordwell {

// Blanks are spaces and tabs.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Where a name may begin: a letter or "_".
inline bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
// Characters of labels: letters, digits and "_".
inline bool IsLabelChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
// Characters of names: letters, digits, "_", "#" and "$".
inline bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '#' || c == '$'; }
// Whether statement begins with keyword (without regard to case) followed by a blank.
inline bool BeginsWithKeyword(std::string_view statement, std::string_view keyword) {
  return statement.size() > keyword.size() && StartsWithNoCase(statement, keyword) &&
         IsBlank(statement[keyword.size()]);
}

// "FUNCTION name(arguments)": the name ends at the first "(" or blank, the header just after the
// first ")".
struct FunctionHeader {
  bool complete = false;  // false: "Incomplete function definition"
  std::string_view name;
  std::string_view header;
};
FunctionHeader ParseFunctionHeader(std::string_view rest);
// Calls onName with each name in the brackets of a complete header, as written: "Move(x#, y#,
// speed as integer)" gives x#, y# and speed. Characters other than those of names are skipped, so
// "a.b" gives ab; such a name is a view into scratch, every other one a view into rest.
template <class OnName>
void ForEachArgument(std::string_view rest, const FunctionHeader& header, std::string& scratch, OnName onName);

// "GLOBAL", "LOCAL" and "#CONSTANT": "a, b, c" declares three names; "a = 1, b = 2" only a; "DIM
// name" the array's name. A name followed by "AS word" has that word as its type.
struct DeclaredName {
  std::string_view name;
  std::string_view type;
};
// Puts the names read before any error into names (emptied first, its room kept from statement to
// statement); false for "Incomplete variable definition".
bool ParseVariableDeclaration(std::string_view rest, std::vector<DeclaredName>& names);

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

template <class OnName>
void ForEachArgument(std::string_view rest, const FunctionHeader& header, std::string& scratch, OnName onName) {
  const std::size_t bracket = rest.find('(');
  if (bracket == std::string_view::npos) return;
  std::size_t start = bracket + 1;
  while (start < rest.size() && !IsNameStart(rest[start])) ++start;

  // The current name runs from first to last in rest; once a character inside it was skipped, it
  // is gathered in scratch instead.
  std::size_t first = 0, last = 0, length = 0;
  bool gathered = false;
  bool nameMode = true;
  const auto endName = [&] {
    if (length > 0) onName(gathered ? std::string_view(scratch) : rest.substr(first, length));
    length = 0;
    gathered = false;
  };
  const std::size_t headerEnd = header.header.size();  // the header begins where rest does
  for (std::size_t i = start; i < headerEnd; ++i) {
    const char c = rest[i];
    if (c == ',') {
      endName();
      nameMode = true;
    } else if (IsBlank(c)) {
      // Blanks before a name (after a comma) do not end it; after one, what follows ("as integer")
      // is no name until the next comma.
      if (length > 0) {
        endName();
        nameMode = false;
      }
    } else if (nameMode && IsNameChar(c)) {
      if (length == 0) {
        first = i;
      } else if (!gathered && i != last + 1) {
        scratch.assign(rest.substr(first, length));
        gathered = true;
      }
      if (gathered) scratch += c;
      last = i;
      ++length;
    }
  }
  endName();
}

}  // namespace ordwell
