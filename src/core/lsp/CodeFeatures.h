#pragma once
// The answers that come from the code items of a file's analysis unit and the outline of its text:
// document symbols, folding ranges and definitions. Results are protocol JSON.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/lsp/Document.h"
#include "core/lsp/ProjectAnalysis.h"

namespace ordwell {
struct EditorSettings;
class KeywordTable;
}  // namespace ordwell

namespace ordwell::lsp {

// What a feature needs to know of the file it answers for and of the other files of its unit.
struct FileContext {
  const std::string& path;  // the path its items are filed under
  const Document& document;
  PositionEncoding encoding;
  AnalysisUnit& unit;
  // A file's text as the client sees it (UTF-8): the open document's, else the file's on disk.
  std::function<std::optional<Document>(const std::string& path)> textOf;
  // The URI a file is known by to the client.
  std::function<std::string(const std::string& path)> uriOf;
};

// Types with their fields, functions with their arguments and locals, globals, constants and
// labels of the file, in line order.
nlohmann::json DocumentSymbols(const FileContext& file);
// The regions the editor collapses, as the settings enable them.
nlohmann::json FoldingRanges(const Document& document, const EditorSettings& settings);
// Where the name at position is declared, across the unit's files; null when nowhere.
nlohmann::json Definition(const FileContext& file, Position position);
// The command at position with its syntax and the opening paragraph of its help page, or the
// declared name with its kind, type and where it is declared; null over anything else.
nlohmann::json Hover(const FileContext& file, Position position, const KeywordTable& keywords,
                     const EditorSettings& settings);
// The token types of SemanticTokens, in the order of their numbers.
nlohmann::json SemanticTokenLegend();
// The colour classes of the editor's display scan over the whole document, as relative tokens.
nlohmann::json SemanticTokens(const FileContext& file, const KeywordTable& keywords);
// What the words before position begin, as the editor's completion offers it (commands, multi-word
// ones included, in the settings' casing, and declared names), or the fields of the variable's type
// after a ".".
nlohmann::json Completion(const FileContext& file, Position position, const KeywordTable& keywords,
                          const EditorSettings& settings);

}  // namespace ordwell::lsp
