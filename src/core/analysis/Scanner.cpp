#include "core/analysis/Scanner.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

#include "core/analysis/Declarations.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

// kLetterM: the last letter of "REM", where a remark may begin.
enum CharKind : unsigned char { kPlain, kLineFeed, kLetterM, kSlash, kBackquote, kOpen, kClose, kInvalid, kColon, kQuote };

constexpr std::array<CharKind, 256> MakeKinds() {
  std::array<CharKind, 256> kinds{};
  kinds['\n'] = kLineFeed;
  kinds['m'] = kLetterM;
  kinds['M'] = kLetterM;
  kinds['/'] = kSlash;
  kinds['`'] = kBackquote;
  kinds['('] = kOpen;
  kinds[')'] = kClose;
  kinds['@'] = kInvalid;
  kinds['{'] = kInvalid;
  kinds['}'] = kInvalid;
  kinds[':'] = kColon;
  kinds['"'] = kQuote;
  return kinds;
}
constexpr std::array<CharKind, 256> kKinds = MakeKinds();

template <class Item>
void ReserveMore(std::vector<Item>& list, std::size_t expected) {
  if (list.capacity() - list.size() < expected) list.reserve(std::max(list.size() + expected, 2 * list.capacity()));
}

CharKind KindOf(char c) { return kKinds[static_cast<unsigned char>(c)]; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

class Walk {
 public:
  Walk(CodeItemStore& store, const CodeItemStore::Lock& lock, const AnalysisJob& job)
      : text_(job.text) {
    if (job.mode != AnalysisMode::LineCheck) {
      store.RemoveFile(lock, job.file);
      file_ = store.FileFor(lock, job.file);
      items_ = &store.Modify(lock);
      // Room for a declaration every 64 characters, which few programs reach: growing a list of
      // a large project step by step would move all its items again and again. Room that is not
      // used is address space only.
      ReserveMore(items_->variables, text_.size() / 64);
    }
  }

  ScanResult Run(const std::atomic<bool>& abort) {
    const std::size_t n = text_.size();
    std::size_t i = 0;
    for (;;) {
      // Each state passes over what it ignores in one go; what is left is a character to act on.
      if (inComment_) {
        i = LineEndFrom(i);  // quotes in a remark change nothing that outlives it
      } else if (inString_) {
        i = Find(i, [](char c) { return c == '"' || c == '\n'; });
      } else if (inRemBlock_) {
        i = Find(i, [](char c) { return c == '"' || c == ':' || c == '\n'; });
      } else {
        i = SkipOrdinary(i);
      }
      if (i >= n) break;
      const char c = text_[i];
      if (c == '\n') {
        EndLine(i++);
        if (abort.load(std::memory_order_relaxed)) {
          result_.aborted = true;
          return std::move(result_);
        }
      } else if (c == '"') {
        inString_ = !inString_;
        ++i;
      } else if (inRemBlock_) {
        EndStatement(i++, true);  // a ':'
      } else {
        Act(i++);
      }
    }
    // A last line without a line feed is a line too.
    if (!inComment_ && !inString_ && statementStart_ < n) EndStatement(n, false);
    return std::move(result_);
  }

 private:
  template <class Stop>
  std::size_t Find(std::size_t i, Stop stop) const {
    while (i < text_.size() && !stop(text_[i])) ++i;
    return i;
  }

  std::size_t LineEndFrom(std::size_t i) const {
    const void* lineFeed = std::memchr(text_.data() + i, '\n', text_.size() - i);
    return lineFeed ? static_cast<std::size_t>(static_cast<const char*>(lineFeed) - text_.data()) : text_.size();
  }

  // Passes over characters that only join the statement, four at a time where it can, and stops at
  // one that needs a look or at the start of a remark.
  std::size_t SkipOrdinary(std::size_t i) {
    const std::size_t n = text_.size();
    for (;;) {
      while (i + 4 <= n && (KindOf(text_[i]) | KindOf(text_[i + 1]) | KindOf(text_[i + 2]) | KindOf(text_[i + 3])) == kPlain)
        i += 4;
      while (i < n && KindOf(text_[i]) == kPlain) ++i;
      if (i >= n || KindOf(text_[i]) != kLetterM) return i;
      if (StartsRemark(i)) {
        inComment_ = true;
        return LineEndFrom(i);
      }
      ++i;
    }
  }

  // A character outside strings, comments and REMSTART blocks that matters.
  void Act(std::size_t i) {
    const char c = text_[i];
    switch (KindOf(c)) {
      case kSlash:
        if (i > statementStart_ && text_[i - 1] == '/') StartComment(i - 1);
        break;
      case kBackquote:
        StartComment(i);
        break;
      case kOpen:
        ++depth_;
        break;
      case kClose:
        --depth_;
        break;
      case kInvalid:
        Error(std::string("'") + c + "' invalid character");
        break;
      case kColon:
        EndStatement(i, true);
        break;
      case kPlain:
      case kLetterM:
      case kLineFeed:
      case kQuote:
        break;  // passed over or handled by the walk
    }
  }

  // "REM" ending at m, as a word of its own and followed by a blank: the rest of the line is a
  // remark and the statement so far is not analysed. ("lorem " is no remark.)
  bool StartsRemark(std::size_t m) const {
    if (m + 1 >= text_.size() || !IsBlank(text_[m + 1]) || m < statementStart_ + 2) return false;
    const auto lower = [&](std::size_t at) { return static_cast<char>(text_[at] | 0x20); };
    if (lower(m - 1) != 'e' || lower(m - 2) != 'r') return false;
    return m - 2 == statementStart_ || !IsNameChar(text_[m - 3]);
  }

  // A comment marker at marker: statement text before it ends the statement there.
  void StartComment(std::size_t marker) {
    if (marker > statementStart_) EndStatement(marker, false);
    inComment_ = true;
  }

  void EndLine(std::size_t lineFeed) {
    if (!inComment_ && !inString_) EndStatement(lineFeed, false);
    inComment_ = false;
    inString_ = false;
    depth_ = 0;
    statementStart_ = lineFeed + 1;
    ++line_;
  }

  void EndStatement(std::size_t end, bool endedByColon) {
    // The ":" ends the statement and marks a label; it is not part of any name.
    ApplyRules(text_.substr(statementStart_, end - statementStart_), endedByColon);
    depth_ = 0;
    statementStart_ = end + 1;
  }

  void ApplyRules(std::string_view raw, bool endedByColon) {
    const std::string_view statement = Trim(raw);
    // Rules are recognised by the first letter of their keyword; most statements begin with none.
    const char first = statement.empty() ? '\0' : UpperAscii(statement[0]);
    if (first == 'R' && StartsWithNoCase(statement, "REMEND")) {
      inRemBlock_ = false;
    } else if (inRemBlock_) {
      return;
    }
    if (endedByColon) {
      if (const auto label = LabelName(raw)) {
        if (items_) items_->labels.push_back({file_, std::string(*label), ToUpperAscii(*label), line_});
        return;
      }
    }
    switch (first) {
      case 'E':
        if (StartsWithNoCase(statement, "ENDFUNCTION")) return EndFunction();
        if (StartsWithNoCase(statement, "ENDTYPE")) return currentType_.reset();
        break;
      case 'F':
        if (BeginsWithKeyword(statement, "FUNCTION")) return FunctionStatement(statement.substr(9));
        break;
      case 'T':
        if (BeginsWithKeyword(statement, "TYPE")) return TypeStatement(Trim(statement.substr(5)));
        break;
      case 'G':
        if (BeginsWithKeyword(statement, "GLOBAL")) return VariableStatement(statement, statement.substr(7), false, false);
        break;
      case '#':
        if (BeginsWithKeyword(statement, "#CONSTANT"))
          return VariableStatement(statement, statement.substr(10), true, false);
        break;
      case 'L':
        if (BeginsWithKeyword(statement, "LOCAL")) return VariableStatement(statement, statement.substr(6), false, true);
        break;
      case 'D':
        if (BeginsWithKeyword(statement, "DIM")) return ArrayStatement(statement, statement.substr(4));
        break;
      case 'R':
        if (StartsWithNoCase(statement, "REMSTART")) {
          inRemBlock_ = true;
          return;
        }
        break;
    }
    // Between TYPE and ENDTYPE each statement declares a field: its first word.
    if (currentType_ && items_) {
      const std::string_view field = FirstWord(statement);
      if (!field.empty()) items_->types[*currentType_].fields.emplace_back(field);
    }
    if (depth_ != 0) Error("Bracket inbalance (" + std::to_string(line_) + ")");
  }

  void EndFunction() {
    for (const std::size_t local : openLocals_) items_->variables[local].scopeLast = line_;
    openLocals_.clear();
    inFunction_ = false;
    currentType_.reset();
  }

  void TypeStatement(std::string_view name) {
    if (!items_) return;
    currentType_ = items_->types.size();
    items_->types.push_back({file_, std::string(name), ToUpperAscii(name), line_, {}});
  }

  void FunctionStatement(std::string_view rest) {
    currentType_.reset();
    const FunctionHeader header = ParseFunctionHeader(rest);
    if (!header.complete) {
      Error("Incomplete function definition");
      return;
    }
    if (!items_) return;
    items_->functions.push_back({file_, ToUpperAscii(header.name), std::string(header.header), line_});
    inFunction_ = true;
    for (const std::string& argument : FunctionArguments(rest, header))
      AddVariable(items_->variables, argument, argument + " (Function Argument)", {}, true);
  }

  void VariableStatement(std::string_view statement, std::string_view rest, bool constant, bool local) {
    const VariableDeclaration declaration = ParseVariableDeclaration(rest);
    if (items_) {
      for (const DeclaredName& declared : declaration.names)
        AddVariable(constant ? items_->constants : items_->variables, declared.name, statement, declared.type,
                    local && inFunction_);
    }
    if (!declaration.complete) Error("Incomplete variable definition");
  }

  void ArrayStatement(std::string_view statement, std::string_view rest) {
    const ArrayDeclaration array = ParseArrayDeclaration(rest);
    if (!array.complete) {
      Error("Incomplete variable/array definition");
      return;
    }
    if (items_) AddVariable(items_->variables, array.name, statement, array.type, inFunction_);
  }

  void AddVariable(std::vector<VariableItem>& list, std::string_view name, std::string_view description,
                   std::string_view type, bool openLocal) {
    if (openLocal) openLocals_.push_back(list.size());
    VariableItem& item = list.emplace_back();
    item.file = file_;
    item.name = name;
    item.upperName = ToUpperAscii(name);
    item.description = description;
    item.scopeFirst = line_;
    if (!type.empty()) {
      item.type = type;
      item.upperType = ToUpperAscii(type);
    }
  }

  void Error(std::string message) {
    if (items_) {
      items_->errors.push_back({file_, std::move(message), line_});
    } else {
      result_.lineErrors.push_back({std::move(message), line_});
    }
  }

  std::string_view text_;
  ItemFile file_;  // the store's copy of the job's path
  CodeItems* items_ = nullptr;  // null in a line check, which changes no item
  ScanResult result_;

  int line_ = 1;
  std::size_t statementStart_ = 0;
  int depth_ = 0;
  bool inString_ = false;
  bool inComment_ = false;
  bool inRemBlock_ = false;
  bool inFunction_ = false;
  std::vector<std::size_t> openLocals_;  // positions in the variables list of the function's locals
  std::optional<std::size_t> currentType_;
};

}  // namespace

ScanResult ScanCode(CodeItemStore& store, const CodeItemStore::Lock& lock, const AnalysisJob& job,
                    const std::atomic<bool>& abort) {
  return Walk(store, lock, job).Run(abort);
}

std::string LineErrorsPrompt(const std::vector<LineError>& errors) {
  std::string text;
  for (const auto& error : errors) text += error.message + "\n";
  return text + "\nThe error(s) shown above were detected on the line you have just completed";
}

}  // namespace ordwell
