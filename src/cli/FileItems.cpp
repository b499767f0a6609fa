/*
 * Records what a scan reports about one file and turns it into JSON lines. Reset comes before the
 * scan, the recorder calls fill one list per kind, and Write prints the lists without changing
 * them. Locals and arguments are recorded with no scope end, which EndFunction fills in later.
 * Output is built in place: the worst-case size is reserved first, then bytes are copied without
 * further checks.
 */
#include "cli/FileItems.h"

#include <array>
#include <charconv>
#include <functional>

#include "core/analysis/CodeItems.h"
#include "core/text/Cp1252.h"

namespace ordwell::cli {
namespace {

constexpr int kNoScopeEnd = VariableItem::kUnsetScopeEnd;
constexpr std::string_view kArgumentSuffix = " (Function Argument)";
// The most bytes one source byte takes in JSON: a control character as \u00XX.
constexpr std::size_t kWidestByte = 6;
// Room for everything of an item line but its file and its texts.
constexpr std::size_t kItemFrame = 128;

// The UTF-8 form of each byte from 0x80 on, as Windows-1252 defines it.
struct HighBytes {
  // Indexed by the byte minus 0x80. Three chars are enough, as Windows-1252 has no character
  // beyond U+FFFF: 0xE9 becomes C3 A9 with length 2, the euro sign takes all three.
  std::array<std::array<char, 3>, 128> bytes{};
  std::array<unsigned char, 128> lengths{};
  HighBytes() {
    for (std::size_t i = 0; i < 128; ++i) {
      std::string utf8;
      AppendUtf8(utf8, Cp1252CodeUnit(static_cast<char>(0x80 + i)));
      std::copy(utf8.begin(), utf8.end(), bytes[i].begin());
      lengths[i] = static_cast<unsigned char>(utf8.size());
    }
  }
};
const HighBytes kHighBytes;

char* Put(char* at, std::string_view text) { return std::copy(text.begin(), text.end(), at); }

// The inside of a JSON string; upper puts ASCII letters in upper case.
char* PutEscaped(char* at, std::string_view text, bool upper) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x80) {
      const std::size_t high = c - 0x80;
      at = std::copy_n(kHighBytes.bytes[high].begin(), kHighBytes.lengths[high], at);
    } else if (c == '"' || c == '\\') {
      *at++ = '\\';
      *at++ = ch;
    } else if (c < 0x20) {
      at = Put(at, "\\u00");
      *at++ = kHex[c >> 4];
      *at++ = kHex[c & 15];
    } else {
      *at++ = (upper && c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : ch;
    }
  }
  return at;
}

// A JSON string of text, in upper case when asked, with an ASCII suffix inside the quotes.
struct JsonText {
  std::string_view text;
  bool upper = false;
  std::string_view suffix = {};
  // An upper bound: two bytes of text reserve 6 * 2 + 2 = 14. The suffix is copied unescaped, so
  // it counts once and must need no escaping.
  std::size_t Most() const { return kWidestByte * text.size() + suffix.size() + 2; }
  char* PutTo(char* at) const {
    *at++ = '"';
    at = PutEscaped(at, text, upper);
    at = Put(at, suffix);
    *at++ = '"';
    return at;
  }
};

void PutItem(OutputBuffer& out, std::string_view fileJson, std::string_view kind, int line, const JsonText& name,
             const JsonText& upper, const JsonText& text, int scopeEnd, const JsonText& type) {
  // kItemFrame covers the 74 bytes of fixed text, a kind of up to 8 and two 32-bit numbers of up
  // to 11 each, 104 in all. A new field or a longer kind must still fit in 128, or the size must
  // grow.
  char* at = out.Room(kItemFrame + fileJson.size() + name.Most() + upper.Most() + text.Most() + type.Most());
  at = Put(at, "{\"file\":");
  // Copied as it is, so it must already be quoted and escaped.
  at = Put(at, fileJson);
  at = Put(at, ",\"kind\":\"");
  at = Put(at, kind);
  at = Put(at, "\",\"line\":");
  at = std::to_chars(at, at + 16, line).ptr;
  at = name.PutTo(Put(at, ",\"name\":"));
  at = upper.PutTo(Put(at, ",\"upper\":"));
  at = text.PutTo(Put(at, ",\"text\":"));
  at = Put(at, ",\"scope_end\":");
  at = scopeEnd == kNoScopeEnd ? Put(at, "null") : std::to_chars(at, at + 16, scopeEnd).ptr;
  at = type.PutTo(Put(at, ",\"type\":"));
  at = Put(at, "}\n");
  out.Advance(at);
}

}  // namespace

void FileItems::Reset(std::string_view text) {
  text_ = text;
  errors_.clear();
  functions_.clear();
  types_.clear();
  labels_.clear();
  variables_.clear();
  constants_.clear();
  openLocals_.clear();
  copies_.clear();
}

std::string_view FileItems::Keep(std::string_view view) {
  const std::less<const char*> before;
  // std::less orders even pointers into unrelated strings, for which a plain < gives no dependable
  // answer. The view is kept only if both its ends lie within the text.
  if (!before(view.data(), text_.data()) && !before(text_.data() + text_.size(), view.data() + view.size()))
    return view;
  // Adding to the end of a deque moves no earlier string, so views handed out before stay valid;
  // in a vector, short strings would move with their characters.
  return copies_.emplace_back(view);
}

void FileItems::Argument(std::string_view name, int line) {
  Add(variables_, {Keep(name), {}, {}, line, kNoScopeEnd, true}, true);
}

void FileItems::Variable(bool constant, std::string_view name, std::string_view statement, std::string_view type,
                         bool local, int line) {
  Add(constant ? constants_ : variables_, {name, statement, type, line, kNoScopeEnd, false}, local);
}

void FileItems::Add(std::vector<Declared>& list, Declared item, bool local) {
  // Taken before the push, so the size is the new item's position. A position survives the list's
  // growth, a pointer would not.
  if (local) openLocals_.push_back(list.size());
  list.push_back(item);
}

void FileItems::EndFunction(int line) {
  for (const std::size_t local : openLocals_) variables_[local].scopeEnd = line;
  openLocals_.clear();
}

void FileItems::Write(std::string_view fileJson, OutputBuffer& out) const {
  for (const FoundError& e : errors_)
    PutItem(out, fileJson, "error", e.line, {e.message}, {}, {e.message}, kNoScopeEnd, {});
  // Functions are the one kind whose name is printed in upper case too; the others keep the
  // source's spelling there.
  for (const Named& f : functions_)
    PutItem(out, fileJson, "function", f.line, {f.name, true}, {f.name, true}, {f.text}, kNoScopeEnd, {});
  for (const Named& t : types_) PutItem(out, fileJson, "type", t.line, {t.name}, {t.name, true}, {}, kNoScopeEnd, {});
  for (const Named& l : labels_) PutItem(out, fileJson, "label", l.line, {l.name}, {l.name, true}, {}, kNoScopeEnd, {});
  const auto declared = [&](const std::vector<Declared>& list, std::string_view kind) {
    for (const Declared& d : list) {
      const JsonText text = d.argument ? JsonText{d.name, false, kArgumentSuffix} : JsonText{d.description};
      PutItem(out, fileJson, kind, d.line, {d.name}, {d.name, true}, text, d.scopeEnd, {d.type});
    }
  };
  declared(variables_, "variable");
  declared(constants_, "constant");
}

void AppendJsonString(OutputBuffer& out, std::string_view text) {
  // The three bytes a"b reserve 20 and use 6, quotes and backslash included; Advance gets the real
  // end.
  const JsonText json{text};
  out.Advance(json.PutTo(out.Room(json.Most())));
}

}  // namespace ordwell::cli
