#pragma once
// What the stand-in understands of the dialect: block structure, strings and comments are checked;
// PRINT with string literals, END, a division by a literal zero and the editor's break marks are
// translated. Lines are counted from 0, as the contract's messages count them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qxpc {

struct Operation {
  enum Kind { Print, DivideByZero, End, Break } kind;
  int line;
  std::string text;  // Print: the literals of the statement, joined
};

struct CompileError {
  std::string text;  // ends with " at line N."
  int line;
};

struct Program {
  std::vector<Operation> operations;  // the main program's, in source order
};

// Checks and translates the build source's lines. progress(n) is called as lines are done.
std::optional<CompileError> Translate(const std::vector<std::string>& lines, Program& program,
                                      const std::function<void(int)>& progress);

}  // namespace qxpc
