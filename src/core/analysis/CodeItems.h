#pragma once
// What the semantic parser records of a program: its functions, types, labels, variables,
// constants and the errors it can see without compiling. Every item names the file it came from (the
// path the analysis was given) and a 1-based line. Names and texts are 8-bit bytes as written.
#include <string>
#include <vector>

namespace ordwell {

struct ErrorItem {
  std::string file;
  std::string message;
  int line = 0;
};

struct FunctionItem {
  std::string file;
  std::string upperName;
  std::string header;  // after "FUNCTION " up to and including the ")", or to the end of the statement
  int line = 0;
};

struct TypeItem {
  std::string file;
  std::string name;
  std::string upperName;
  int line = 0;
  std::vector<std::string> fields;  // as written, in declaration order (completion after ".")
};

struct LabelItem {
  std::string file;
  std::string name;  // without the ":"
  std::string upperName;
  int line = 0;
};

// Variables and constants.
struct VariableItem {
  static constexpr int kUnsetScopeEnd = -1;  // visible everywhere
  std::string file;
  std::string name;
  std::string upperName;
  std::string description;  // the help text shown for the name
  int scopeFirst = 0;       // the declaring line
  int scopeLast = kUnsetScopeEnd;
  std::string type;  // as written; empty unless declared with "AS"
  std::string upperType;

  bool InScope(int line) const { return scopeLast == kUnsetScopeEnd || (scopeFirst <= line && line <= scopeLast); }
};

// The six lists, each in the order the items were found.
struct CodeItems {
  std::vector<ErrorItem> errors;
  std::vector<FunctionItem> functions;
  std::vector<TypeItem> types;
  std::vector<LabelItem> labels;
  std::vector<VariableItem> variables;
  std::vector<VariableItem> constants;
};

}  // namespace ordwell
