/*
 * Answers a language client's requests about one file: symbols, folds, definitions, hover texts,
 * completions and semantic tokens, each as protocol JSON. Client positions count in the agreed
 * encoding over UTF-8 text, while code items and keywords are 8-bit text, so a request is turned
 * into a byte offset and then a character index, and its result goes back the same way. Items
 * count lines from 1 and the protocol from 0, hence the many steps of one. Requests that read the
 * items hold the store's lock while they do so. The one thing kept between requests is the unit's
 * sorted list of names, which completion fills when it is out of date.
 */
#include "core/lsp/CodeFeatures.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/analysis/Declarations.h"
#include "core/analysis/OutlineParser.h"
#include "core/app/EditorSettings.h"
#include "core/editor/Completion.h"
#include "core/editor/CompletionSources.h"
#include "core/editor/DisplayScan.h"
#include "core/help/HelpParagraph.h"
#include "core/language/ClassifyWord.h"
#include "core/language/KeywordTable.h"
#include "core/project/ProjectPaths.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"
#include "platform/Files.h"

namespace ordwell::lsp {
namespace {

using Json = nlohmann::json;

// Symbol kinds of the protocol.
constexpr int kField = 8;
constexpr int kFunction = 12;
constexpr int kVariable = 13;
constexpr int kConstant = 14;
constexpr int kArray = 18;
constexpr int kKey = 20;
constexpr int kStruct = 23;

Json PositionJson(Position position) { return {{"line", position.line}, {"character", position.character}}; }

Json RangeJson(Position start, Position end) { return {{"start", PositionJson(start)}, {"end", PositionJson(end)}}; }

// The whole of 0-based lines first to last.
Json LinesRange(const Document& document, int first, int last, PositionEncoding encoding) {
  // The end is taken from the length of the last line in the client's encoding, so the range stops
  // before that line's break and a one-line range still covers its text.
  return RangeJson({first, 0}, {last, document.LineLength(last, encoding)});
}

// Where name (8-bit, as the items hold it) stands as a whole word on the 0-based line; the line's
// start when it is not there.
Json NameRange(const Document& document, int line, std::string_view name, PositionEncoding encoding) {
  const std::string_view text = document.Line(line);
  // The document is UTF-8 and the name 8-bit, so the name is converted first; a name with an
  // accented letter would otherwise not match its own bytes in the line.
  const std::string utf8Name = Utf8FromCp1252(name);
  for (std::size_t at = 0; !utf8Name.empty() && at + utf8Name.size() <= text.size(); ++at) {
    const std::size_t end = at + utf8Name.size();
    if (!EqualsNoCase(text.substr(at, utf8Name.size()), utf8Name)) continue;
    // A hit inside a longer name is passed over and the search goes on. For the name ROW in "ROWS
    // = ROW", the hit at 0 is followed by S and skipped, and the one at 7 ends the line and is
    // taken.
    if ((at > 0 && IsNameChar(text[at - 1])) || (end < text.size() && IsNameChar(text[end]))) continue;
    const std::size_t lineStart = document.OffsetOf({line, 0}, encoding);
    return RangeJson(document.PositionOf(lineStart + at, encoding), document.PositionOf(lineStart + end, encoding));
  }
  return RangeJson({line, 0}, {line, 0});
}

// Builds one symbol from 8-bit name and detail. The name is looked for on the first line only,
// which keeps selectionRange inside range, as the protocol demands; a name that is not there gives
// an empty range at the start of that line.
Json Symbol(const Document& document, std::string_view name, std::string_view detail, int kind, int first, int last,
            PositionEncoding encoding) {
  Json symbol = {{"name", Utf8FromCp1252(name)},
                 {"kind", kind},
                 {"range", LinesRange(document, first, last, encoding)},
                 {"selectionRange", NameRange(document, first, name, encoding)}};
  if (!detail.empty()) symbol["detail"] = Utf8FromCp1252(detail);
  if (symbol["name"].get_ref<const std::string&>().empty()) symbol["name"] = "?";  // the protocol needs a name
  return symbol;
}

int VariableKind(const VariableItem& variable) {
  // Arrays and plain variables share one item type, so the leading DIM of the description, in any
  // case and after any blanks, is what tells them apart.
  return StartsWithNoCase(Trim(variable.description), "DIM") ? kArray : kVariable;
}

// The line of each FUNCTION's ENDFUNCTION (0-based), by the outline's rule for the block.
std::map<int, int> FunctionEnds(const Document& document) {
  OutlineParser outline;
  // Only the function block is registered, so the result does not depend on which blocks the
  // user's settings let the editor fold.
  outline.AddBlockType({"FUNCTION", "ENDFUNCTION", ""});
  std::map<int, int> ends;
  for (const OutlineRegion& region : outline.FindRegions(document.Text())) {
    // Only the line numbers are kept, and these are the same in every encoding, so the caller's
    // encoding is not needed here.
    ends[document.PositionOf(region.start, PositionEncoding::Utf8).line] =
        document.PositionOf(region.end, PositionEncoding::Utf8).line;
  }
  return ends;
}

// The line of a field within its type's declaration: the first statement after the type's line
// that begins with the field's name.
int FieldLine(const Document& document, int typeLine, std::string_view field) {
  const std::string utf8Field = Utf8FromCp1252(field);
  for (int line = typeLine + 1; line < document.LineCount(); ++line) {
    const std::string_view text = Trim(document.Line(line));
    // The character after the field's name must not continue it: a search for "NO" passes over a
    // line that begins with "NOTE".
    if (StartsWithNoCase(text, utf8Field) && (text.size() == utf8Field.size() || !IsNameChar(text[utf8Field.size()])))
      return line;
    // The end of the declaration is tested after the field, and stops the search from running into
    // later code. A field that was not found is placed on the type's own line.
    if (StartsWithNoCase(text, "ENDTYPE")) break;
  }
  return typeLine;
}

// The 8-bit word at a position and the line it is on (1-based, as items count).
struct WordAtPosition {
  std::string upper;
  int line = 0;
};

std::optional<WordAtPosition> WordAt(const Document& document, Position position, PositionEncoding encoding) {
  if (position.line < 0 || position.line >= document.LineCount()) return std::nullopt;
  const std::string_view line = document.Line(position.line);
  // Name characters are ASCII: the word's bytes are the same in UTF-8 and in 8-bit text.
  std::size_t at = document.OffsetOf(position, encoding) - document.OffsetOf({position.line, 0}, encoding);
  // The word is widened to both sides of the position, so a cursor just behind a word still finds
  // it. In "x = count" with the cursor at 9, begin moves back to 4, the end stays at 9, and the
  // word is COUNT. There is no word only when neither neighbour is a name character.
  std::size_t begin = at;
  while (begin > 0 && IsNameChar(line[begin - 1])) --begin;
  while (at < line.size() && IsNameChar(line[at])) ++at;
  if (begin == at) return std::nullopt;
  return WordAtPosition{ToUpperAscii(line.substr(begin, at - begin)), position.line + 1};
}

// A line in 8-bit text beside its UTF-8 form: one byte for each character.
struct LineBytes {
  std::string bytes;
  // This is a view into the document's text, so a LineBytes must not outlive the document or a
  // change to it.
  std::string_view utf8;
  std::size_t lineStart = 0;  // offset of the line in the document

  static LineBytes Of(const Document& document, int line, PositionEncoding encoding) {
    LineBytes result;
    result.utf8 = document.Line(line);
    result.bytes = Cp1252FromUtf8(result.utf8);
    result.lineStart = document.OffsetOf({line, 0}, encoding);
    return result;
  }
  // The character index of a UTF-8 offset in the line.
  std::size_t IndexOf(std::size_t utf8Offset) const {
    // Each UTF-8 character has one byte that is not of the form 10xxxxxx, so counting those bytes
    // counts characters. In "é=x" the "=" stands at UTF-8 offset 2, after one such byte, and so
    // has index 1.
    std::size_t index = 0;
    for (std::size_t i = 0; i < utf8Offset && i < utf8.size(); ++i)
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) ++index;
    return index;
  }
  // The UTF-8 offset of a character index.
  std::size_t Utf8Offset(std::size_t index) const {
    // The reverse of IndexOf: stops at the first byte of the character with that index. For index
    // 1 in "é=x" it passes both bytes of "é" and returns 2. An index at or past the end of the
    // line gives the line's full UTF-8 length.
    std::size_t i = 0;
    for (std::size_t seen = 0; i < utf8.size(); ++i) {
      if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && seen++ == index) break;
    }
    return i;
  }
};

// Takes a half-open span of character indexes, from up to but not including to, and gives it as a
// client range.
Json IndexRange(const Document& document, const LineBytes& line, std::size_t from, std::size_t to,
                PositionEncoding encoding) {
  return RangeJson(document.PositionOf(line.lineStart + line.Utf8Offset(from), encoding),
                   document.PositionOf(line.lineStart + line.Utf8Offset(to), encoding));
}

// The comparison is exact, so the caller must pass upper case. Only the bucket of the first
// character is searched, and the empty test protects the read of that character.
const KeywordEntry* EntryOf(const KeywordTable& keywords, std::string_view upperKeyword) {
  if (upperKeyword.empty()) return nullptr;
  for (const KeywordEntry& entry : keywords.KeywordBucket(upperKeyword[0]))
    if (entry.keyword == upperKeyword) return &entry;
  return nullptr;
}

// The command whose keyword covers index: the longest that begins at the word there or at one of
// the two words before it (multi-word commands).
std::optional<std::pair<std::size_t, KeywordMatch>> CommandAt(const KeywordTable& keywords, std::string_view line,
                                                              std::size_t index) {
  std::size_t start = index;
  while (start > 0 && IsNameChar(line[start - 1])) --start;
  // Collects up to three word starts, nearest first. In "AA BB CC" with index 6 they are 6, 3 and
  // 0. Exactly one blank must part the words: two blanks, or any other sign between them, end the
  // walk back.
  std::vector<std::size_t> starts{start};
  for (int words = 0; words < 2 && start >= 2 && line[start - 1] == ' ' && IsNameChar(line[start - 2]); ++words) {
    --start;
    while (start > 0 && IsNameChar(line[start - 1])) --start;
    starts.push_back(start);
  }
  // The furthest start is tried first, so a command of several words wins over a shorter one that
  // begins at a later word.
  for (auto candidate = starts.rbegin(); candidate != starts.rend(); ++candidate) {
    const std::size_t at = *candidate;
    // The index may be the end of the line, where no character is left to match; without this test
    // upper would be empty and its first character read.
    if (at >= line.size()) continue;
    const std::string upper = ToUpperAscii(line.substr(at, 2));
    const char second = upper.size() > 1 && IsNameChar(line[at + 1]) ? upper[1] : '\0';
    const auto match = keywords.MatchKeyword(line, at, line.size(), upper[0], second);
    // lastOffset is the last character of the match, itself included. A match that ends before
    // index belongs to earlier words and does not count.
    if (match && match->lastOffset >= index) return std::pair{at, *match};
  }
  return std::nullopt;
}

std::string HelpParagraphOf(const EditorSettings& settings, const KeywordEntry& entry) {
  std::string html;
  // A page that cannot be read gives an empty string, and Hover then shows the syntax without a
  // paragraph.
  if (!platform::ReadFile(HelpPagePath(settings.QXPLocation, entry.helpPage), html, platform::ReadRules{4 << 20}))
    return {};
  return FirstParagraphOfPage(html);
}

// The unit's declared names that begin with upperPrefix, found in its sorted names: a request does
// not walk every item of a large project.
std::vector<std::string> NamesStartingWith(AnalysisUnit& unit, const CodeItems& items, const std::string& upperPrefix) {
  // The list is rebuilt only while this flag is false, so whatever changes the unit's items must
  // clear it, or completion goes on offering the old names.
  if (!unit.namesCurrent) {
    unit.names.clear();
    ForEachCompletionName(items,
                          [&](std::string_view upper, std::string_view name) { unit.names.emplace_back(upper, name); });
    // Sorting puts equal pairs side by side, which unique needs, and the upper-case names in the
    // order that the binary search below relies on.
    std::sort(unit.names.begin(), unit.names.end());
    unit.names.erase(std::unique(unit.names.begin(), unit.names.end()), unit.names.end());
    unit.names.shrink_to_fit();
    unit.namesCurrent = true;
  }
  std::vector<std::string> found;
  // An empty second part sorts before any real name, so an entry equal to the prefix is included.
  // With AA, AB, ABC and B and the prefix AB, the search lands on AB, takes ABC too and stops at
  // B.
  for (auto name = std::lower_bound(unit.names.begin(), unit.names.end(),
                                    std::pair{std::string_view(upperPrefix), std::string_view()});
       name != unit.names.end() && name->first.starts_with(upperPrefix); ++name)
    found.emplace_back(name->second);
  return found;
}

std::string Fenced(std::string_view code) { return "```\n" + std::string(code) + "\n```"; }

}  // namespace

Json DocumentSymbols(const FileContext& file) {
  const Document& document = file.document;
  const PositionEncoding encoding = file.encoding;
  // The lock must live as long as items is used, since items is a reference into the store.
  const auto lock = file.unit.store.LockWithoutLimit();
  const CodeItems& items = file.unit.store.Items(lock);
  // Symbols are gathered kind by kind and sorted by line only at the end.
  std::vector<std::pair<int, Json>> symbols;  // by 0-based line

  for (const TypeItem& type : items.types) {
    // The unit holds the items of several files; those of the others are left out here and in the
    // loops below.
    if (type.file != file.path) continue;
    const int line = type.line - 1;
    Json fields = Json::array();
    int last = line;
    for (const std::string& field : type.fields) {
      const int fieldLine = FieldLine(document, line, field);
      // The type's range is stretched to its furthest field line, so that the children lie within
      // their parent.
      last = std::max(last, fieldLine);
      fields.push_back(Symbol(document, field, "", kField, fieldLine, fieldLine, encoding));
    }
    Json symbol = Symbol(document, type.name, "", kStruct, line, last, encoding);
    symbol["children"] = std::move(fields);
    symbols.emplace_back(line, std::move(symbol));
  }

  const std::map<int, int> functionEnds = FunctionEnds(document);
  // Each function's first and last 0-based line and its place in symbols, in line order.
  struct FunctionSpan {
    int first, last;
    std::size_t symbol;
  };
  std::vector<FunctionSpan> functions;
  for (const FunctionItem& function : items.functions) {
    if (function.file != file.path) continue;
    const int line = function.line - 1;
    const auto end = functionEnds.find(line);
    // A function for which the outline found no block covers its header line only, so its
    // arguments there can still become its children.
    const int last = end == functionEnds.end() ? line : end->second;
    // The place is kept as an index, because a pointer into symbols would dangle when the vector
    // grows.
    functions.push_back({line, last, symbols.size()});
    Json symbol = Symbol(document, FirstWord(function.header), function.header, kFunction, line, last, encoding);
    symbol["children"] = Json::array();
    symbols.emplace_back(line, std::move(symbol));
  }
  // The binary search for a variable's function needs the spans in line order, and items are not
  // relied on to come in that order.
  std::sort(functions.begin(), functions.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  for (const VariableItem& variable : items.variables) {
    if (variable.file != file.path) continue;
    const int line = variable.scopeFirst - 1;
    Json symbol = Symbol(document, variable.name, variable.type, VariableKind(variable), line, line, encoding);
    // Arguments and locals belong to the function whose lines hold them (functions do not nest).
    const auto after = std::upper_bound(functions.begin(), functions.end(), line,
                                        [](int at, const FunctionSpan& function) { return at < function.first; });
    if (variable.scopeLast != VariableItem::kUnsetScopeEnd && after != functions.begin() && line <= (after - 1)->last) {
      symbols[(after - 1)->symbol].second["children"].push_back(std::move(symbol));
    } else {
      symbols.emplace_back(line, std::move(symbol));
    }
  }
  for (const VariableItem& constant : items.constants) {
    if (constant.file != file.path) continue;
    const int line = constant.scopeFirst - 1;
    symbols.emplace_back(line, Symbol(document, constant.name, constant.type, kConstant, line, line, encoding));
  }
  for (const LabelItem& label : items.labels) {
    if (label.file != file.path) continue;
    const int line = label.line - 1;
    symbols.emplace_back(line, Symbol(document, label.name, "", kKey, line, line, encoding));
  }

  // Sorting must wait until here, since it breaks the indexes held in functions. It is stable, so
  // symbols on the same line keep the order in which the kinds were added.
  std::stable_sort(symbols.begin(), symbols.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  Json result = Json::array();
  for (auto& [line, symbol] : symbols) result.push_back(std::move(symbol));
  return result;
}

Json FoldingRanges(const Document& document, const EditorSettings& settings) {
  OutlineParser outline;
  for (OutlineBlockType& type : EnabledBlockTypes(settings)) outline.AddBlockType(std::move(type));
  Json ranges = Json::array();
  for (const OutlineRegion& region : outline.FindRegions(document.Text())) {
    const int first = document.PositionOf(region.start, PositionEncoding::Utf8).line;
    const int last = document.PositionOf(region.end, PositionEncoding::Utf8).line;
    // A region that starts and ends on the same line has nothing to collapse.
    if (last <= first) continue;
    Json range = {{"startLine", first}, {"endLine", last}, {"collapsedText", region.caption}};
    if (StartsWithNoCase(region.caption, "Remark")) range["kind"] = "comment";
    ranges.push_back(std::move(range));
  }
  return ranges;
}

Json Definition(const FileContext& file, Position position) {
  const std::optional<WordAtPosition> word = WordAt(file.document, position, file.encoding);
  if (!word) return nullptr;
  struct Target {
    const ItemFile* file;
    int line;  // 1-based
    std::string_view name;
  };
  // Targets point into the items rather than copying them, so they are valid only while the lock
  // below is held.
  std::vector<Target> targets;
  const auto lock = file.unit.store.LockWithoutLimit();
  const CodeItems& items = file.unit.store.Items(lock);
  const NamedItems* named = file.unit.store.Index(lock).Find(word->upper);
  if (!named) return nullptr;
  // A local or argument in scope hides a global of the same name.
  for (const std::uint32_t i : named->variables) {
    const VariableItem& v = items.variables[i];
    if (v.scopeLast != VariableItem::kUnsetScopeEnd && v.file == file.path && v.InScope(word->line))
      targets.push_back({&v.file, v.scopeFirst, v.name});
  }
  if (targets.empty()) {
    // Globals are looked at only when no local or argument of this file is in scope at the word's
    // line.
    for (const std::uint32_t i : named->variables) {
      const VariableItem& v = items.variables[i];
      if (v.scopeLast == VariableItem::kUnsetScopeEnd) targets.push_back({&v.file, v.scopeFirst, v.name});
    }
  }
  // Constants, functions, types and labels of the name are added whether or not a variable was
  // found, so one request can answer with several places.
  for (const std::uint32_t i : named->constants)
    targets.push_back({&items.constants[i].file, items.constants[i].scopeFirst, items.constants[i].name});
  for (const std::uint32_t i : named->functions)
    targets.push_back({&items.functions[i].file, items.functions[i].line, items.functions[i].upperName});
  for (const std::uint32_t i : named->types)
    targets.push_back({&items.types[i].file, items.types[i].line, items.types[i].name});
  for (const std::uint32_t i : named->labels)
    targets.push_back({&items.labels[i].file, items.labels[i].line, items.labels[i].name});
  // The items are read while the lock holds.
  Json locations = Json::array();
  for (const Target& target : targets) {
    const std::string& path = target.file->path();
    // The requested file's own document is already at hand, so textOf is called only for targets
    // in other files.
    const std::optional<Document> text = path == file.path ? std::optional<Document>() : file.textOf(path);
    static const Document kUnreadable;
    const Document& document = path == file.path ? file.document : text ? *text : kUnreadable;
    locations.push_back(
        {{"uri", file.uriOf(path)}, {"range", NameRange(document, target.line - 1, target.name, file.encoding)}});
  }
  return locations.empty() ? Json(nullptr) : locations;
}

Json Hover(const FileContext& file, Position position, const KeywordTable& keywords, const EditorSettings& settings) {
  if (position.line < 0 || position.line >= file.document.LineCount()) return nullptr;
  const LineBytes line = LineBytes::Of(file.document, position.line, file.encoding);
  // The command search runs on the 8-bit line, so the client's position is first made an offset in
  // the line and then a character index.
  const std::size_t index = line.IndexOf(file.document.OffsetOf(position, file.encoding) - line.lineStart);
  // Commands are tried before declared names, so a name that is also a command shows the command's
  // help.
  if (const auto command = CommandAt(keywords, line.bytes, index)) {
    const KeywordEntry& entry = *command->second.entry;
    std::string value =
        Fenced(Utf8FromCp1252(entry.syntax.empty() ? entry.keyword : entry.keyword + " " + entry.syntax));
    if (const std::string paragraph = HelpParagraphOf(settings, entry); !paragraph.empty()) value += "\n\n" + paragraph;
    // lastOffset names the last character of the command, while the range needs the place after
    // it, hence the added one.
    return {{"contents", {{"kind", "markdown"}, {"value", value}}},
            {"range", IndexRange(file.document, line, command->first, command->second.lastOffset + 1, file.encoding)}};
  }
  const std::optional<WordAtPosition> word = WordAt(file.document, position, file.encoding);
  if (!word) return nullptr;
  const auto lock = file.unit.store.LockWithoutLimit();
  const CodeItems& items = file.unit.store.Items(lock);
  const NamedItems* named = file.unit.store.Index(lock).Find(word->upper);
  if (!named) return nullptr;
  const auto where = [&](const ItemFile& itemFile, int itemLine) {
    return "\n\n" +
           std::string(itemFile.path() == file.path ? "declared" : "declared in " + FileNameOf(itemFile.path())) +
           " on line " + std::to_string(itemLine);
  };
  std::string value;
  // Serves constants as well as variables, as both are held as VariableItem; kind is the label
  // shown before the name.
  const auto variable = [&](const VariableItem& v, const char* kind) {
    value = Fenced(Utf8FromCp1252(std::string(kind) + " " + v.name + (v.type.empty() ? "" : " AS " + v.type))) +
            where(v.file, v.scopeFirst);
    if (!v.description.empty()) value += "\n\n" + Fenced(Utf8FromCp1252(v.description));
  };
  const VariableItem* local = nullptr;
  const VariableItem* global = nullptr;
  // The first local in scope and the first global are both noted, and the local is preferred
  // afterwards, so the order of the items does not decide between them.
  for (const std::uint32_t i : named->variables) {
    const VariableItem& v = items.variables[i];
    if (v.scopeLast == VariableItem::kUnsetScopeEnd) {
      if (!global) global = &v;
    } else if (v.file == file.path && v.InScope(word->line) && !local) {
      local = &v;
    }
  }
  // Only one declaration is shown. The kinds are tried in a fixed order: variables, constants,
  // functions, types, then labels.
  if (local || global) {
    variable(local ? *local : *global, local ? "(local)" : "(global)");
  } else if (!named->constants.empty()) {
    variable(items.constants[named->constants.front()], "(constant)");
  } else if (!named->functions.empty()) {
    const FunctionItem& function = items.functions[named->functions.front()];
    value = Fenced("FUNCTION " + Utf8FromCp1252(function.header)) + where(function.file, function.line);
  } else if (!named->types.empty()) {
    const TypeItem& type = items.types[named->types.front()];
    std::string fields;
    for (const std::string& field : type.fields) fields += "\n  " + field;
    // The whole block is put together in 8-bit text and converted once, as the type's name and its
    // fields are both 8-bit.
    value = Fenced(Utf8FromCp1252("TYPE " + type.name + fields + "\nENDTYPE")) + where(type.file, type.line);
  } else if (!named->labels.empty()) {
    const LabelItem& label = items.labels[named->labels.front()];
    value = Fenced(Utf8FromCp1252("(label) " + label.name)) + where(label.file, label.line);
  } else {
    return nullptr;
  }
  return {{"contents", {{"kind", "markdown"}, {"value", value}}}};
}

Json Completion(const FileContext& file, Position position, const KeywordTable& keywords,
                const EditorSettings& settings) {
  // Completion item kinds of the protocol.
  constexpr int kFunctionItem = 3, kFieldItem = 5, kVariableItem = 6, kKeywordItem = 14, kConstantItem = 21,
                kStructItem = 22;
  Json list = Json::array();
  if (position.line < 0 || position.line >= file.document.LineCount()) return list;
  const LineBytes line = LineBytes::Of(file.document, position.line, file.encoding);
  const std::size_t index = line.IndexOf(file.document.OffsetOf(position, file.encoding) - line.lineStart);
  // Only the text left of the cursor decides what is offered; characters to the right of it are
  // neither read nor replaced.
  const std::string before = line.bytes.substr(0, index);
  const auto lock = file.unit.store.LockWithoutLimit();
  const CodeItems& items = file.unit.store.Items(lock);

  std::size_t wordStart = before.size();
  while (wordStart > 0 && IsNameChar(before[wordStart - 1])) --wordStart;
  // For "  pt.na" the word starts at 5 with the dot at 4; walking back from the dot gives 2, so
  // the variable is "pt" and the typed part "na".
  if (wordStart > 0 && before[wordStart - 1] == '.') {
    // After "variable." the fields of its type.
    std::size_t variableStart = wordStart - 1;
    while (variableStart > 0 && IsNameChar(before[variableStart - 1])) --variableStart;
    const std::string_view variable = std::string_view(before).substr(variableStart, wordStart - 1 - variableStart);
    std::vector<std::string> fields = TypeFieldsOf(items, variable);
    SortCompletionItems(fields);
    const std::string_view typed = std::string_view(before).substr(wordStart);
    // The edit replaces what was typed after the dot, so accepting a field also corrects the case
    // of those letters.
    const Json range = IndexRange(file.document, line, wordStart, index, file.encoding);
    for (const std::string& field : fields) {
      if (!StartsWithNoCase(field, typed)) continue;
      list.push_back({{"label", Utf8FromCp1252(field)},
                      {"kind", kFieldItem},
                      {"textEdit", {{"range", range}, {"newText", Utf8FromCp1252(field)}}}});
    }
    // After a dot the answer ends here, even when it is empty, so commands and global names are
    // not offered as fields.
    return list;
  }

  // Two lookups are handed over, one for commands and one for declared names. The second may
  // refill the unit's name list from items, so the lock taken above must still be held.
  const CompletionList completion = CompleteWords(
      before, [&](const std::string& prefix) { return CommandsStartingWith(keywords, prefix); },
      [&](const std::string& prefix) { return NamesStartingWith(file.unit, items, prefix); },
      KeywordCasingOf(settings.IntellisenseCase));
  // The range begins where the completion says, not at wordStart, because an entry of several
  // words may replace words before the last one.
  const Json range = IndexRange(file.document, line, completion.start, index, file.encoding);
  const CodeItemIndex& index8 = file.unit.store.Index(lock);
  for (const std::string& item : completion.items) {
    const std::string upper = ToUpperAscii(item);
    Json entry = {{"label", Utf8FromCp1252(item)}, {"textEdit", {{"range", range}, {"newText", Utf8FromCp1252(item)}}}};
    // The keyword table is asked first, so a declared name spelt like a command is marked as a
    // keyword. An item found in neither place is sent without a kind.
    if (const KeywordEntry* command = EntryOf(keywords, upper)) {
      entry["kind"] = kKeywordItem;
      if (!command->syntax.empty()) entry["detail"] = Utf8FromCp1252(command->syntax);
    } else if (const NamedItems* named = index8.Find(upper)) {
      entry["kind"] = !named->functions.empty()   ? kFunctionItem
                      : !named->types.empty()     ? kStructItem
                      : !named->constants.empty() ? kConstantItem
                                                  : kVariableItem;
    }
    list.push_back(std::move(entry));
  }
  return list;
}

namespace {

// The token type of each text class; -1: not a token.
int TokenTypeOf(TextClass textClass) {
  switch (textClass) {
    case TextClass::Keyword: return 0;
    case TextClass::Function: return 1;
    case TextClass::Type: return 2;
    case TextClass::Variable: return 3;
    case TextClass::Constant: return 4;
    case TextClass::Symbol: return 5;
    case TextClass::Comment: return 6;
    case TextClass::String: return 7;
    default: return -1;
  }
}

}  // namespace

Json SemanticTokenLegend() {
  return {{"tokenTypes", {"keyword", "function", "type", "variable", "enumMember", "number", "comment", "string"}},
          {"tokenModifiers", Json::array()}};
}

Json SemanticTokens(const FileContext& file, const KeywordTable& keywords) {
  // The display scan reads 8-bit lines, each ended by a line feed.
  std::string lines;
  // Every line gets its own line feed, the last one too, so the search for line ends below always
  // succeeds and whatever line ends the document has become one byte.
  lines.reserve(file.document.Text().size() + 1);
  ForEachLine(file.document.Text(), [&](std::string_view line) {
    lines += line;
    lines += '\n';
  });
  // One byte for each character lets an index into looks serve as a character index within its
  // line.
  const std::string text = Cp1252FromUtf8(lines);
  DisplayScanInput input;
  input.text = text;
  input.end = text.size();
  input.bracketCheck = false;
  input.classify = [&](std::string_view scanned, std::size_t b, char first, char second, int line, ScanState& state) {
    return ClassifyForScan(keywords, file.unit.store, false, scanned, b, first, second, line, state);
  };
  ScanState state;
  const std::vector<CharLook> looks = RunDisplayScan(input, state).looks;
  std::vector<int> data;
  Position previous;
  std::size_t lineStart = 0;
  // The line number counted here is also used to fetch the document's line, so both must split the
  // text in the same places.
  for (int line = 0; lineStart < text.size(); ++line) {
    const std::size_t lineEnd = text.find('\n', lineStart);
    const LineBytes bytes = LineBytes::Of(file.document, line, file.encoding);
    // Neighbouring characters of one class form a single run, and each run gives at most one
    // token. Runs end at the line's end, so no token spans two lines, not even within a longer
    // comment.
    for (std::size_t i = lineStart; i < lineEnd;) {
      const int type = TokenTypeOf(ClassOf(looks[i]));
      std::size_t end = i + 1;
      while (end < lineEnd && ClassOf(looks[end]) == ClassOf(looks[i])) ++end;
      if (type >= 0) {
        // Both ends are converted to client positions, so the length counts in the client's units:
        // "é" is 2 long in UTF-8 and 1 in UTF-16.
        const Position start =
            file.document.PositionOf(bytes.lineStart + bytes.Utf8Offset(i - lineStart), file.encoding);
        const Position stop =
            file.document.PositionOf(bytes.lineStart + bytes.Utf8Offset(end - lineStart), file.encoding);
        data.insert(data.end(), {start.line - previous.line,
                                 start.line == previous.line ? start.character - previous.character : start.character,
                                 stop.character - start.character, type, 0});
        // Only tokens that were sent move this on; a skipped run must not, since the client
        // measures from the last token it received.
        previous = start;
      }
      i = end;
    }
    lineStart = lineEnd + 1;
  }
  return {{"data", std::move(data)}};
}

}  // namespace ordwell::lsp
