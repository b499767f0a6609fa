#pragma once
// check --items: what the scan of one file declares, printed as lines of JSON, one object per item,
// in the order of the code model's lists (errors, functions, types, labels, variables, constants).
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "cli/OutputBuffer.h"
#include "core/analysis/Scanner.h"

namespace ordwell::cli {

// The items of one file. Names and texts point into the file's text, which must stay unchanged
// until Write; only an argument name that skipped characters is copied.
class FileItems : public ScanRecorder {
 public:
  // Forgets the previous file's items, keeping the room they took; text is the text to be scanned.
  void Reset(std::string_view text);
  bool HasErrors() const { return !errors_.empty(); }
  // One line per item; fileJson is the file's path as a JSON string.
  void Write(std::string_view fileJson, OutputBuffer& out) const;

  void Error(std::string message, int line) override { errors_.push_back({std::move(message), line}); }
  void Function(std::string_view name, std::string_view header, int line) override {
    functions_.push_back({name, header, line});
  }
  void Argument(std::string_view name, int line) override;
  void Type(std::string_view name, int line) override { types_.push_back({name, {}, line}); }
  void Label(std::string_view name, int line) override { labels_.push_back({name, {}, line}); }
  void Variable(bool constant, std::string_view name, std::string_view statement, std::string_view type, bool local,
                int line) override;
  void EndFunction(int line) override;

 private:
  struct Named {
    std::string_view name;
    std::string_view text;
    int line;
  };
  struct Declared {
    std::string_view name;
    std::string_view description;  // empty for an argument: its name and " (Function Argument)"
    std::string_view type;
    int line;
    int scopeEnd;
    bool argument;
  };
  struct FoundError {
    std::string message;
    int line;
  };
  void Add(std::vector<Declared>& list, Declared item, bool local);
  // view itself when it points into the text, else a copy that lives until the next Reset.
  std::string_view Keep(std::string_view view);

  std::string_view text_;
  std::vector<FoundError> errors_;
  std::vector<Named> functions_, types_, labels_;
  std::vector<Declared> variables_, constants_;
  std::vector<std::size_t> openLocals_;  // positions in variables_ of the function's locals
  std::deque<std::string> copies_;
};

// text, 8-bit Windows-1252, as a JSON string in UTF-8.
void AppendJsonString(OutputBuffer& out, std::string_view text);

}  // namespace ordwell::cli
