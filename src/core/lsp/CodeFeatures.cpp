#include "core/lsp/CodeFeatures.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/analysis/Declarations.h"
#include "core/analysis/OutlineParser.h"
#include "core/app/EditorSettings.h"
#include "core/text/Cp1252.h"
#include "core/text/TextLines.h"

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
  return RangeJson({first, 0}, {last, document.LineLength(last, encoding)});
}

// Where name (8-bit, as the items hold it) stands as a whole word on the 0-based line; the line's
// start when it is not there.
Json NameRange(const Document& document, int line, std::string_view name, PositionEncoding encoding) {
  const std::string_view text = document.Line(line);
  const std::string utf8Name = Utf8FromCp1252(name);
  for (std::size_t at = 0; !utf8Name.empty() && at + utf8Name.size() <= text.size(); ++at) {
    const std::size_t end = at + utf8Name.size();
    if (!EqualsNoCase(text.substr(at, utf8Name.size()), utf8Name)) continue;
    if ((at > 0 && IsNameChar(text[at - 1])) || (end < text.size() && IsNameChar(text[end]))) continue;
    const std::size_t lineStart = document.OffsetOf({line, 0}, encoding);
    return RangeJson(document.PositionOf(lineStart + at, encoding), document.PositionOf(lineStart + end, encoding));
  }
  return RangeJson({line, 0}, {line, 0});
}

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
  return StartsWithNoCase(Trim(variable.description), "DIM") ? kArray : kVariable;
}

// The line of each FUNCTION's ENDFUNCTION (0-based), by the outline's rule for the block.
std::map<int, int> FunctionEnds(const Document& document) {
  OutlineParser outline;
  outline.AddBlockType({"FUNCTION", "ENDFUNCTION", ""});
  std::map<int, int> ends;
  for (const OutlineRegion& region : outline.FindRegions(document.Text())) {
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
    if (StartsWithNoCase(text, utf8Field) && (text.size() == utf8Field.size() || !IsNameChar(text[utf8Field.size()])))
      return line;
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
  std::size_t begin = at;
  while (begin > 0 && IsNameChar(line[begin - 1])) --begin;
  while (at < line.size() && IsNameChar(line[at])) ++at;
  if (begin == at) return std::nullopt;
  return WordAtPosition{ToUpperAscii(line.substr(begin, at - begin)), position.line + 1};
}

}  // namespace

Json DocumentSymbols(const FileContext& file) {
  const Document& document = file.document;
  const PositionEncoding encoding = file.encoding;
  const auto lock = file.unit.store.LockWithoutLimit();
  const CodeItems& items = file.unit.store.Items(lock);
  std::vector<std::pair<int, Json>> symbols;  // by 0-based line

  for (const TypeItem& type : items.types) {
    if (type.file != file.path) continue;
    const int line = type.line - 1;
    Json fields = Json::array();
    int last = line;
    for (const std::string& field : type.fields) {
      const int fieldLine = FieldLine(document, line, field);
      last = std::max(last, fieldLine);
      fields.push_back(Symbol(document, field, "", kField, fieldLine, fieldLine, encoding));
    }
    Json symbol = Symbol(document, type.name, "", kStruct, line, last, encoding);
    symbol["children"] = std::move(fields);
    symbols.emplace_back(line, std::move(symbol));
  }

  const std::map<int, int> functionEnds = FunctionEnds(document);
  std::vector<std::pair<int, int>> functionLines;  // first and last 0-based line of each function
  for (const FunctionItem& function : items.functions) {
    if (function.file != file.path) continue;
    const int line = function.line - 1;
    const auto end = functionEnds.find(line);
    functionLines.emplace_back(line, end == functionEnds.end() ? line : end->second);
    Json symbol = Symbol(document, FirstWord(function.header), function.header, kFunction, line,
                         functionLines.back().second, encoding);
    symbol["children"] = Json::array();
    symbols.emplace_back(line, std::move(symbol));
  }

  for (const VariableItem& variable : items.variables) {
    if (variable.file != file.path) continue;
    const int line = variable.scopeFirst - 1;
    Json symbol = Symbol(document, variable.name, variable.type, VariableKind(variable), line, line, encoding);
    // Arguments and locals belong to the function whose lines hold them.
    const auto owner = std::find_if(symbols.begin(), symbols.end(), [&](const std::pair<int, Json>& entry) {
      const auto& [first, json] = entry;
      return json["kind"] == kFunction && variable.scopeLast != VariableItem::kUnsetScopeEnd && first <= line &&
             line <= json["range"]["end"]["line"].get<int>();
    });
    if (owner != symbols.end()) {
      owner->second["children"].push_back(std::move(symbol));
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
    for (const std::uint32_t i : named->variables) {
      const VariableItem& v = items.variables[i];
      if (v.scopeLast == VariableItem::kUnsetScopeEnd) targets.push_back({&v.file, v.scopeFirst, v.name});
    }
  }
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
    const std::optional<Document> text = path == file.path ? std::optional<Document>() : file.textOf(path);
    static const Document kUnreadable;
    const Document& document = path == file.path ? file.document : text ? *text : kUnreadable;
    locations.push_back({{"uri", file.uriOf(path)},
                         {"range", NameRange(document, target.line - 1, target.name, file.encoding)}});
  }
  return locations.empty() ? Json(nullptr) : locations;
}

}  // namespace ordwell::lsp
