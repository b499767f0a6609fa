#include "core/analysis/Scanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "core/analysis/Declarations.h"
#include "core/analysis/StatementMarks.h"
#include "core/support/Processor.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

// What the walk does at a stop other than a line end or a quote (those it handles itself).
// kLetterM: the last letter of "REM", where a remark may begin.
enum CharKind : unsigned char { kPlain, kLetterM, kSlash, kBackquote, kInvalid, kColon };

constexpr std::array<CharKind, 256> MakeKinds() {
  std::array<CharKind, 256> kinds{};
  kinds['m'] = kLetterM;
  kinds['M'] = kLetterM;
  kinds['/'] = kSlash;
  kinds['`'] = kBackquote;
  kinds['@'] = kInvalid;
  kinds['{'] = kInvalid;
  kinds['}'] = kInvalid;
  kinds[':'] = kColon;
  return kinds;
}
constexpr std::array<CharKind, 256> kKinds = MakeKinds();

CharKind KindOf(char c) { return kKinds[static_cast<unsigned char>(c)]; }

// Four characters as one number, in the order they have in memory.
constexpr std::uint32_t Head(const char (&four)[5]) {
  return std::bit_cast<std::uint32_t>(std::array<char, 4>{four[0], four[1], four[2], four[3]});
}

// The first four characters of a statement that begins with a rule's keyword (ENDFUNCTION, ENDTYPE,
// FUNCTION, TYPE, GLOBAL, #CONSTANT, LOCAL, DIM, REMSTART, REMEND), with 0x20 set in each byte: two
// for each character the keyword may begin with, in either case, and which of the four count (DIM
// has three). A character that begins no keyword expects 0, which no such head equals.
struct KeywordHeads {
  std::array<std::uint32_t, 256> first{}, second{}, mask{};
};
constexpr KeywordHeads MakeKeywordHeads() {
  KeywordHeads heads;
  heads.mask.fill(~std::uint32_t{0});
  const auto add = [&](char start, std::uint32_t a, std::uint32_t b, std::uint32_t mask) {
    for (const char c : {start, static_cast<char>(start | 0x20)}) {
      const auto i = static_cast<unsigned char>(c);
      heads.first[i] = a & mask;
      heads.second[i] = b & mask;
      heads.mask[i] = mask;
    }
  };
  add('E', Head("endf"), Head("endt"), ~std::uint32_t{0});
  add('F', Head("func"), Head("func"), ~std::uint32_t{0});
  add('T', Head("type"), Head("type"), ~std::uint32_t{0});
  add('G', Head("glob"), Head("glob"), ~std::uint32_t{0});
  add('#', Head("#con"), Head("#con"), ~std::uint32_t{0});
  add('L', Head("loca"), Head("loca"), ~std::uint32_t{0});
  add('D', Head("dim "), Head("dim "), Head("\xff\xff\xff\0"));
  add('R', Head("rems"), Head("reme"), ~std::uint32_t{0});
  return heads;
}
constexpr KeywordHeads kKeywordHeads = MakeKeywordHeads();

// The marks of the text (see MarkBlock) for a window of blocks, found in one go, and the searches
// that use them: each state of the walk passes over the characters it ignores sixty-four at a time.
class MarkWindow {
 public:
  explicit MarkWindow(std::string_view text) : text_(text), start_(text.size()) {}

  // The first position at or after from whose byte has one of the marks, or the end of the text.
  template <std::uint64_t MarkBlock::*... Marks>
  std::size_t Next(std::size_t from) {
    for (;; from += kMarkBlockBytes) {
      if (from >= text_.size()) return text_.size();
      const Place place = At(from);
      if (const std::uint64_t found = (place.Bits(Marks) | ...))
        return from + static_cast<std::size_t>(std::countr_zero(found));
    }
  }

  // The same for the characters that need a look outside strings, comments and REMSTART blocks;
  // adds the brackets passed on the way to depth.
  std::size_t NextOrdinary(std::size_t from, int& depth) {
    for (;; from += kMarkBlockBytes) {
      if (from >= text_.size()) return text_.size();
      const Place place = At(from);
      const std::uint64_t stops = place.Bits(&MarkBlock::stops);
      const std::uint64_t passed = stops ? (stops & (0 - stops)) - 1 : ~std::uint64_t{0};  // below the first stop
      depth += Count(place.Bits(&MarkBlock::opens) & passed) - Count(place.Bits(&MarkBlock::closes) & passed);
      if (stops) return from + static_cast<std::size_t>(std::countr_zero(stops));
    }
  }

  // The first position from from on that holds no blank, at most end.
  std::size_t PassBlanks(std::size_t from, std::size_t end) const {
    if (from - start_ < kWindow) {
      if (const std::uint64_t others = ~Place(blocks_.data(), from - start_).Bits(&MarkBlock::blanks))
        return std::min(end, from + static_cast<std::size_t>(std::countr_zero(others)));
    }
    while (from < end && IsBlank(text_[from])) ++from;  // before the window, or a long run
    return from;
  }

 private:
  static constexpr std::size_t kBlocks = 16;
  static constexpr std::size_t kWindow = kBlocks * kMarkBlockBytes;

  // A position inside the window.
  struct Place {
    Place(const MarkBlock* blocks, std::size_t offset)
        : block(blocks + offset / kMarkBlockBytes), shift(offset % kMarkBlockBytes) {}
    // The marks of the sixty-four bytes from the place on; two shifts, as one by 64 is undefined.
    std::uint64_t Bits(std::uint64_t MarkBlock::*marks) const {
      return (block[0].*marks >> shift) | ((block[1].*marks << 1) << (63 - shift));
    }
    const MarkBlock* block;
    unsigned shift;
  };

  // Moves the window to from when it does not hold it (a position before the window gives a huge
  // distance too: the subtraction is unsigned).
  Place At(std::size_t from) {
    if (from - start_ >= kWindow) {
      start_ = from;
      MarkBlocks(text_, from, blocks_.data(), blocks_.size());
    }
    return Place(blocks_.data(), from - start_);
  }

  // Bits set: with the processor's instruction where it has one (the build may not assume it).
  int Count(std::uint64_t bits) const {
#if defined(__GNUC__) && defined(__x86_64__)
    if (hasPopcnt_) {
      std::uint64_t count;
      asm("popcnt %1, %0" : "=r"(count) : "r"(bits) : "cc");
      return static_cast<int>(count);
    }
#endif
    return CountBitsInPlace(bits);
  }

  std::string_view text_;
  std::size_t start_;                          // of the window
  std::array<MarkBlock, kBlocks + 1> blocks_;  // the last one only for the bytes that follow the window
#if defined(__GNUC__) && defined(__x86_64__)
  const bool hasPopcnt_ = HasBitCountInstruction();
#endif
};

class Walk {
 public:
  Walk(std::string_view text, ScanRecorder& recorder) : text_(text), marks_(text), recorder_(recorder) {}

  // False when abort stopped it.
  bool Run(const std::atomic<bool>& abort) {
    const std::size_t n = text_.size();
    std::size_t i = 0;
    for (;;) {
      // Each state passes over what it ignores in one go; what is left is a character to act on.
      if (inComment_) {
        i = marks_.Next<&MarkBlock::lineEnds>(i);  // quotes in a remark change nothing that outlives it
      } else if (inString_) {
        i = marks_.Next<&MarkBlock::lineEnds, &MarkBlock::quotes>(i);
      } else if (inRemBlock_) {
        i = marks_.Next<&MarkBlock::lineEnds, &MarkBlock::quotes, &MarkBlock::colons>(i);
      } else {
        i = PassOrdinary(i);
      }
      if (i >= n) break;
      const char c = text_[i];
      if (c == '\n' || c == '\r') {
        const std::size_t next = (c == '\r' && i + 1 < n && text_[i + 1] == '\n') ? i + 2 : i + 1;
        EndLine(i, next);
        i = next;
        if (abort.load(std::memory_order_relaxed)) return false;
      } else if (c == '"') {
        inString_ = !inString_;
        ++i;
      } else if (inRemBlock_) {
        EndStatement(i++, true);  // a ':'
      } else {
        Act(i++);
      }
    }
    // A last line without a line end is a line too.
    if (!inComment_ && !inString_ && statementStart_ < n) EndStatement(n, false);
    return true;
  }

 private:
  // Passes over characters that only join the statement, counting brackets on the way, and stops
  // at one that ends or changes something, or at the start of a remark.
  std::size_t PassOrdinary(std::size_t i) {
    for (;;) {
      i = marks_.NextOrdinary(i, depth_);
      if (i >= text_.size() || KindOf(text_[i]) != kLetterM) return i;
      if (StartsRemark(i)) {
        inComment_ = true;
        return marks_.Next<&MarkBlock::lineEnds>(i);
      }
      ++i;
    }
  }

  // What PassOrdinary stopped at, other than a line end or a quote.
  void Act(std::size_t i) {
    const char c = text_[i];
    switch (KindOf(c)) {
      case kSlash:
        if (i > statementStart_ && text_[i - 1] == '/') StartComment(i - 1);
        break;
      case kBackquote: StartComment(i); break;
      case kInvalid: Error(std::string("'") + c + "' invalid character"); break;
      case kColon: EndStatement(i, true); break;
      default: break;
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

  // The line ends at lineEnd; the next one begins at next.
  void EndLine(std::size_t lineEnd, std::size_t next) {
    // After a remark or in a string nothing is analysed, but the statement is still ended: a test
    // for it would be a branch that follows no pattern.
    EndStatement(lineEnd, false, !(inComment_ | inString_));
    inComment_ = false;
    inString_ = false;
    depth_ = 0;
    statementStart_ = next;
    ++line_;
  }

  // Unless analysed is false, the statement from statementStart_ to end goes to the rules if it may need them.
  [[gnu::always_inline]] void EndStatement(std::size_t end, bool endedByColon, bool analysed = true) {
    // The ":" ends the statement and marks a label; it is not part of any name.
    const std::string_view raw = text_.substr(statementStart_, end - statementStart_);
    const std::size_t lead = marks_.PassBlanks(statementStart_, end) - statementStart_;
    // Most statements begin with no rule's keyword and, unless they may be a label, a field or
    // leave a bracket open, need no further look.
    const char first = lead < raw.size() ? raw[lead] : '\0';
    // Letters lower-cased; other characters may change too, which only lets more statements through.
    const std::uint32_t head = FourFrom(statementStart_ + lead) | 0x20202020u;
    const auto at = static_cast<unsigned char>(first);
    const std::uint32_t masked = head & kKeywordHeads.mask[at];
    const bool mayBeKeyword = (masked == kKeywordHeads.first[at]) | (masked == kKeywordHeads.second[at]);
    // A label is letters, digits and "_" up to the ":", with no blank before it.
    const char last = raw.empty() ? '\0' : raw.back();
    const bool mayBeLabel = endedByColon & IsLabelChar(first) & IsLabelChar(last);
    // One test, not four: which statements need the rules follows no pattern the processor could learn.
    if ((mayBeKeyword | mayBeLabel | inType_ | (depth_ != 0)) & analysed) ApplyRules(raw, lead, endedByColon);
    depth_ = 0;
    statementStart_ = end + 1;
  }

  // The four characters from at on, as Head gives them; 0 for those past the end of the text.
  std::uint32_t FourFrom(std::size_t at) const {
    std::array<char, 4> four{};
    if (at + four.size() <= text_.size()) {
      std::memcpy(four.data(), text_.data() + at, four.size());
    } else {
      for (std::size_t k = 0; at + k < text_.size(); ++k) four[k] = text_[at + k];
    }
    return std::bit_cast<std::uint32_t>(four);
  }

  [[gnu::noinline]] void ApplyRules(std::string_view raw, std::size_t lead, bool endedByColon) {
    const char first = lead < raw.size() ? UpperAscii(raw[lead]) : '\0';
    const std::string_view statement = Trim(raw.substr(lead));
    if (first == 'R' && StartsWithNoCase(statement, "REMEND")) {
      inRemBlock_ = false;
    } else if (inRemBlock_) {
      return;
    }
    if (endedByColon) {
      if (const auto label = LabelName(raw)) {
        recorder_.Label(*label, line_);
        return;
      }
    }
    switch (first) {
      case 'E':
        if (StartsWithNoCase(statement, "ENDFUNCTION")) return EndFunction();
        if (StartsWithNoCase(statement, "ENDTYPE")) {
          inType_ = false;
          return;
        }
        break;
      case 'F':
        if (BeginsWithKeyword(statement, "FUNCTION")) return FunctionStatement(statement.substr(9));
        break;
      case 'T':
        if (BeginsWithKeyword(statement, "TYPE")) return TypeStatement(Trim(statement.substr(5)));
        break;
      case 'G':
        if (BeginsWithKeyword(statement, "GLOBAL"))
          return VariableStatement(statement, statement.substr(7), false, false);
        break;
      case '#':
        if (BeginsWithKeyword(statement, "#CONSTANT"))
          return VariableStatement(statement, statement.substr(10), true, false);
        break;
      case 'L':
        if (BeginsWithKeyword(statement, "LOCAL"))
          return VariableStatement(statement, statement.substr(6), false, true);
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
    if (inType_) {
      const std::string_view field = FirstWord(statement);
      if (!field.empty()) recorder_.Field(field);
    }
    if (depth_ != 0) Error("Bracket inbalance (" + std::to_string(line_) + ")");
  }

  void EndFunction() {
    recorder_.EndFunction(line_);
    inFunction_ = false;
    inType_ = false;
  }

  void TypeStatement(std::string_view name) {
    inType_ = true;
    recorder_.Type(name, line_);
  }

  void FunctionStatement(std::string_view rest) {
    inType_ = false;
    const FunctionHeader header = ParseFunctionHeader(rest);
    if (!header.complete) {
      Error("Incomplete function definition");
      return;
    }
    recorder_.Function(header.name, header.header, line_);
    inFunction_ = true;
    ForEachArgument(rest, header, scratch_, [this](std::string_view argument) { recorder_.Argument(argument, line_); });
  }

  void VariableStatement(std::string_view statement, std::string_view rest, bool constant, bool local) {
    const bool complete = ParseVariableDeclaration(rest, declared_);
    for (const DeclaredName& declared : declared_)
      recorder_.Variable(constant, declared.name, statement, declared.type, local && inFunction_, line_);
    if (!complete) Error("Incomplete variable definition");
  }

  void ArrayStatement(std::string_view statement, std::string_view rest) {
    const ArrayDeclaration array = ParseArrayDeclaration(rest);
    if (!array.complete) {
      Error("Incomplete variable/array definition");
      return;
    }
    recorder_.Variable(false, array.name, statement, array.type, inFunction_, line_);
  }

  void Error(std::string message) { recorder_.Error(std::move(message), line_); }

  std::string_view text_;
  MarkWindow marks_;
  ScanRecorder& recorder_;
  std::string scratch_;                 // an argument name that skipped characters
  std::vector<DeclaredName> declared_;  // the names of the declaration at hand

  int line_ = 1;
  std::size_t statementStart_ = 0;
  int depth_ = 0;
  bool inString_ = false;
  bool inComment_ = false;
  bool inRemBlock_ = false;
  bool inFunction_ = false;
  bool inType_ = false;  // between TYPE and ENDTYPE: statements declare fields
};

// Records into the code model, under the job's file.
class StoreRecorder : public ScanRecorder {
 public:
  StoreRecorder(CodeItemStore& store, const CodeItemStore::Lock& lock, const AnalysisJob& job) {
    store.RemoveFile(lock, job.file);
    file_ = store.FileFor(lock, job.file);
    items_ = &store.Modify(lock);
  }

  void Error(std::string message, int line) override { items_->errors.push_back({file_, std::move(message), line}); }
  void Function(std::string_view name, std::string_view header, int line) override {
    items_->functions.push_back({file_, ToUpperAscii(name), std::string(header), line});
  }
  void Argument(std::string_view name, int line) override {
    Add(items_->variables, name, std::string(name) + " (Function Argument)", {}, true, line);
  }
  void Type(std::string_view name, int line) override {
    items_->types.push_back({file_, std::string(name), ToUpperAscii(name), line, {}});
  }
  void Field(std::string_view name) override { items_->types.back().fields.emplace_back(name); }
  void Label(std::string_view name, int line) override {
    items_->labels.push_back({file_, std::string(name), ToUpperAscii(name), line});
  }
  void Variable(bool constant, std::string_view name, std::string_view statement, std::string_view type, bool local,
                int line) override {
    Add(constant ? items_->constants : items_->variables, name, statement, type, local, line);
  }
  void EndFunction(int line) override {
    for (const std::size_t local : openLocals_) items_->variables[local].scopeLast = line;
    openLocals_.clear();
  }

 private:
  void Add(std::vector<VariableItem>& list, std::string_view name, std::string_view description, std::string_view type,
           bool local, int line) {
    if (local) openLocals_.push_back(list.size());
    VariableItem& item = list.emplace_back();
    item.file = file_;
    item.name = name;
    item.upperName = ToUpperAscii(name);
    item.description = description;
    item.scopeFirst = line;
    if (!type.empty()) {
      item.type = type;
      item.upperType = ToUpperAscii(type);
    }
  }

  ItemFile file_;  // the store's copy of the job's path
  CodeItems* items_ = nullptr;
  std::vector<std::size_t> openLocals_;  // positions in the variables list of the function's locals
};

}  // namespace

bool ScanText(std::string_view text, ScanRecorder& recorder, const std::atomic<bool>& abort) {
  return Walk(text, recorder).Run(abort);
}

ScanResult ScanCode(CodeItemStore& store, const CodeItemStore::Lock& lock, const AnalysisJob& job,
                    const std::atomic<bool>& abort) {
  ScanResult result;
  if (job.mode == AnalysisMode::LineCheck) {
    ErrorRecorder recorder(result.lineErrors);
    result.aborted = !ScanText(job.text, recorder, abort);
  } else {
    StoreRecorder recorder(store, lock, job);
    result.aborted = !ScanText(job.text, recorder, abort);
  }
  return result;
}

std::string LineErrorsPrompt(const std::vector<LineError>& errors) {
  std::string text;
  for (const auto& error : errors) text += error.message + "\n";
  return text + "\nThe error(s) shown above were detected on the line you have just completed";
}

}  // namespace ordwell
