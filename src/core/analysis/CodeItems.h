#pragma once
// What the semantic parser records of a program: its functions, types, labels, variables,
// constants and the errors it can see without compiling. Every item names the file it came from (the
// path the analysis was given) and a 1-based line. Names and texts are 8-bit bytes as written.
#include <memory>
#include <string>
#include <vector>

namespace ordwell {

// The path an item is filed under. The store keeps one copy of each path and the items filed
// under it share that copy (CodeItemStore::FileFor): a large project has hundreds of thousands of
// items and only a few paths, and replacing the items of one file compares them all.
class ItemFile {
 public:
  ItemFile() : path_(std::make_shared<const std::string>()) {}

  const std::string& path() const { return *path_; }
  operator const std::string&() const { return *path_; }
  // Items of one store: the same path is the same copy.
  bool operator==(const ItemFile& other) const { return path_ == other.path_; }
  bool operator==(const std::string& path) const { return *path_ == path; }

 private:
  friend class CodeItemStore;
  explicit ItemFile(std::string path) : path_(std::make_shared<const std::string>(std::move(path))) {}
  long Users() const { return path_.use_count(); }
  std::shared_ptr<const std::string> path_;
};

struct ErrorItem {
  ItemFile file;
  std::string message;
  int line = 0;
};

struct FunctionItem {
  ItemFile file;
  std::string upperName;
  std::string header;  // after "FUNCTION " up to and including the ")", or to the end of the statement
  int line = 0;
};

struct TypeItem {
  ItemFile file;
  std::string name;
  std::string upperName;
  int line = 0;
  std::vector<std::string> fields;  // as written, in declaration order (completion after ".")
};

struct LabelItem {
  ItemFile file;
  std::string name;  // without the ":"
  std::string upperName;
  int line = 0;
};

// Variables and constants.
struct VariableItem {
  static constexpr int kUnsetScopeEnd = -1;  // visible everywhere
  ItemFile file;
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
