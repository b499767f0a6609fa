/*
 * Builds the set of callbacks through which an editor reaches the keyword table, the code items,
 * the parser and the main window. The callbacks hold references to the objects passed in, so those
 * must outlive every copy of the returned services. The name and field look-ups wait only a
 * limited time for the code items' lock and then give up, so that typing is not held up.
 */
#include "gui/editor/DialectServices.h"

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/SemanticParser.h"
#include "core/app/EditorSettings.h"
#include "core/language/ClassifyWord.h"
#include "core/language/KeywordStore.h"
#include "core/text/TextLines.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/StatusPanes.h"

namespace ordwell::gui {

EditorServices DialectServices(const EditorSettings& settings, KeywordStore& keywords, CodeItemStore& codeItems,
                               SemanticParser& parser, MainFrame& frame) {
  EditorServices services;
  services.settings = &settings;
  services.makeClassifier = [&settings, &keywords, &codeItems] {
    // One table for the whole paint, however a keyword build replaces it meanwhile.
    return WordClassifier([&settings, &codeItems, table = keywords.Current()](std::string_view text, std::size_t b,
                                                                               char first, char second, int line,
                                                                               ScanState& st) {
      return ClassifyForScan(*table, codeItems, settings.AllowVariableFix, text, b, first, second, line, st);
    });
  };
  services.commandsStartingWith = [&keywords](const std::string& prefix) {
    std::vector<std::string> commands;
    // prefix[0] picks the bucket below, so an empty prefix gets an empty list rather than every
    // command.
    if (prefix.empty()) return commands;
    const auto table = keywords.Current();
    // The comparison is exact: the prefix must be in the case in which the table stores its
    // keywords.
    for (const KeywordEntry& entry : table->KeywordBucket(prefix[0]))
      if (entry.keyword.compare(0, prefix.size(), prefix) == 0) commands.push_back(entry.keyword);
    return commands;
  };
  services.namesStartingWith = [&codeItems](const std::string& prefix) {
    std::vector<std::string> names;
    auto lock = codeItems.TryLock(CodeItemStore::kClassifyWait);
    if (!lock.owns_lock()) return names;
    const CodeItems& items = codeItems.Items(lock);
    // Matching is done on the upper-case name and the name as written goes into the list, so the
    // caller has to pass the prefix in upper case.
    const auto add = [&](const std::string& upperName, std::string_view name) {
      if (upperName.compare(0, prefix.size(), prefix) == 0) names.emplace_back(name);
    };
    // A function is recorded with its header, which begins with its name as written.
    for (const FunctionItem& function : items.functions)
      add(function.upperName, std::string_view(function.header).substr(0, function.upperName.size()));
    for (const TypeItem& type : items.types) add(type.upperName, type.name);
    for (const auto* list : {&items.variables, &items.constants})
      for (const VariableItem& item : *list) add(item.upperName, item.name);
    return names;
  };
  services.typeFields = [&codeItems](const std::string& word) -> std::optional<std::vector<std::string>> {
    auto lock = codeItems.TryLock(CodeItemStore::kClassifyWait);
    // No value means that the items could not be read in time; an empty list means that they were
    // read and the word has no fields.
    if (!lock.owns_lock()) return std::nullopt;
    const CodeItems& items = codeItems.Items(lock);
    const std::string upper = ToUpperAscii(word);
    std::vector<std::string> fields;
    for (const VariableItem& variable : items.variables) {
      if (variable.upperName != upper) continue;
      // Each variable of this name adds the fields of its own type, so a name declared twice can
      // contribute two types. The break stops at the first type that matches.
      for (const TypeItem& type : items.types) {
        if (type.upperName != variable.upperType) continue;
        fields.insert(fields.end(), type.fields.begin(), type.fields.end());
        break;
      }
    }
    return fields;
  };
  services.checkCompletedLine = [&parser](const std::string& line) { parser.CheckCompletedLine(line); };
  services.openHelpPage = [&frame](const std::string& page) { frame.OpenHelpPage(page); };
  services.setStatusText = [&frame](const QString& text) { frame.SetStatusText(text); };
  services.showCaretStatus = [&frame](const CaretStatus& caret) { frame.statusPanes().ShowCaret(caret); };
  return services;
}

}  // namespace ordwell::gui
