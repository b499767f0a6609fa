#include "gui/frame/DialectServices.h"

#include "core/analysis/CodeItemStore.h"
#include "core/analysis/SemanticParser.h"
#include "core/app/EditorSettings.h"
#include "core/editor/CompletionSources.h"
#include "core/language/ClassifyWord.h"
#include "core/language/KeywordStore.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/StatusPanes.h"

namespace ordwell::gui {

EditorServices DialectServices(const EditorSettings& settings, KeywordStore& keywords, CodeItemStore& codeItems,
                               SemanticParser& parser, MainFrame& frame) {
  EditorServices services;
  services.settings = &settings;
  services.makeClassifier = [&settings, &keywords, &codeItems] {
    // One table for the whole paint, however a keyword build replaces it meanwhile.
    return WordClassifier([&settings, &codeItems, table = keywords.Current()](
                              std::string_view text, std::size_t b, char first, char second, int line, ScanState& st) {
      return ClassifyForScan(*table, codeItems, settings.AllowVariableFix, text, b, first, second, line, st);
    });
  };
  services.commandsStartingWith = [&keywords](const std::string& prefix) {
    return CommandsStartingWith(*keywords.Current(), prefix);
  };
  services.namesStartingWith = [&codeItems](const std::string& prefix) {
    auto lock = codeItems.TryLock(CodeItemStore::kClassifyWait);
    if (!lock.owns_lock()) return std::vector<std::string>();
    return NamesStartingWith(codeItems.Items(lock), prefix);
  };
  services.typeFields = [&codeItems](const std::string& word) -> std::optional<std::vector<std::string>> {
    auto lock = codeItems.TryLock(CodeItemStore::kClassifyWait);
    if (!lock.owns_lock()) return std::nullopt;
    return TypeFieldsOf(codeItems.Items(lock), word);
  };
  services.checkCompletedLine = [&parser](const std::string& line) { parser.CheckCompletedLine(line); };
  services.openHelpPage = [&frame](const std::string& page) { frame.OpenHelpPage(page); };
  services.setStatusText = [&frame](const QString& text) { frame.SetStatusText(text); };
  services.showCaretStatus = [&frame](const CaretStatus& caret) { frame.statusPanes().ShowCaret(caret); };
  return services;
}

}  // namespace ordwell::gui
