/*
 * Picks names, types and headers out of single statements by scanning characters, without copying
 * text. The results are views, so the statement must outlive them. Positions may run up to the end
 * of the text, and each read is preceded by a size check. Incomplete input is reported through a
 * flag, a false or an empty result, never by an exception of its own.
 */
#include "core/analysis/Declarations.h"

#include "core/text/TextLines.h"

namespace ordwell {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

// "AS word" after a declared name: the word, or nothing.
std::string_view TypeAfter(std::string_view rest, std::size_t nameEnd) {
  // At least one blank must precede AS and one must follow it. In "speed AS integer" nameEnd is 5,
  // AS stands at 6, the blank at 8, and the type runs from 9 to 16.
  const std::size_t as = SkipBlanks(rest, nameEnd);
  if (as == nameEnd || as + 2 >= rest.size() || !EqualsNoCase(rest.substr(as, 2), "AS") || !IsBlank(rest[as + 2]))
    return {};
  const std::size_t type = SkipBlanks(rest, as + 2);
  std::size_t end = type;
  while (end < rest.size() && !IsBlank(rest[end]) && rest[end] != ',' && rest[end] != '=') ++end;
  return rest.substr(type, end - type);
}

}  // namespace

FunctionHeader ParseFunctionHeader(std::string_view rest) {
  FunctionHeader result;
  std::size_t nameEnd = std::string_view::npos;
  // Without a ")" the header reaches to the end of the text and still counts as complete, provided
  // the name was ended by "(" or a blank.
  std::size_t headerEnd = rest.size();
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (rest[i] == ')') {
      headerEnd = i + 1;
      break;
    }
    // Only the first "(" or blank counts. "Move(x#, y#)" gives nameEnd 4 and headerEnd 12.
    if (nameEnd == std::string_view::npos && (rest[i] == '(' || IsBlank(rest[i]))) nameEnd = i;
  }
  // A header without a name (two blanks after FUNCTION, or "(" at once) is as incomplete as one
  // without brackets: a nameless function would be of no use to anyone.
  if (nameEnd == std::string_view::npos || nameEnd == 0) return result;
  result.complete = true;
  result.name = rest.substr(0, nameEnd);
  result.header = rest.substr(0, headerEnd);
  return result;
}

bool ParseVariableDeclaration(std::string_view rest, std::vector<DeclaredName>& names) {
  names.clear();
  std::size_t pos = 0;
  for (;;) {
    std::size_t nameEnd = pos;
    while (nameEnd < rest.size() && !IsBlank(rest[nameEnd]) && rest[nameEnd] != ',' && rest[nameEnd] != '=') ++nameEnd;
    std::string_view name = rest.substr(pos, nameEnd - pos);
    if (EqualsNoCase(name, "DIM")) {
      // "GLOBAL DIM name(...)" declares the array.
      const std::size_t arrayStart = pos + 4;
      nameEnd = arrayStart;
      while (nameEnd < rest.size() && (IsLetter(rest[nameEnd]) || IsDigit(rest[nameEnd]))) ++nameEnd;
      name = arrayStart <= rest.size() ? rest.substr(arrayStart, nameEnd - arrayStart) : std::string_view();
    }
    if (name.empty()) return false;
    names.push_back({name, TypeAfter(rest, nameEnd)});
    // Only a comma directly after the name continues the list, so in "a = 1, b = 2" the blank
    // after a ends it.
    if (nameEnd >= rest.size() || rest[nameEnd] != ',') return true;
    pos = nameEnd + 1;
    while (pos < rest.size() && !IsNameStart(rest[pos])) ++pos;
    // A comma with no name after it, as in "a,", is an error, but a stays in names.
    if (pos >= rest.size()) return false;
  }
}

ArrayDeclaration ParseArrayDeclaration(std::string_view rest) {
  ArrayDeclaration result;
  std::size_t nameEnd = 0;
  while (nameEnd < rest.size() && !IsBlank(rest[nameEnd]) && rest[nameEnd] != '(' && rest[nameEnd] != ',' &&
         rest[nameEnd] != '=')
    ++nameEnd;
  // Text that is empty or begins with a blank, "(", "," or "=" has no name and stays incomplete.
  if (nameEnd == 0) return result;
  result.complete = true;
  result.name = rest.substr(0, nameEnd);
  if (nameEnd + 2 < rest.size() && EqualsNoCase(rest.substr(nameEnd + 1, 2), "AS"))
    result.type = Trim(rest.substr(nameEnd + 3));
  return result;
}

std::optional<std::string_view> LabelName(std::string_view statement) {
  const std::string_view name = statement.substr(SkipBlanks(statement, 0));
  if (name.empty()) return std::nullopt;
  // One foreign character, such as the blank in "go on", means that the statement is no label.
  for (const char c : name)
    if (!IsLabelChar(c)) return std::nullopt;
  return name;
}

std::string_view FirstWord(std::string_view statement) {
  std::size_t end = 0;
  while (end < statement.size() && IsNameChar(statement[end])) ++end;
  return statement.substr(0, end);
}

}  // namespace ordwell
