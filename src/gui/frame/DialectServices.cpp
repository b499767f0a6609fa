/*
 * Bundles what an editor control may ask of the program into callbacks, so the control needs
 * neither the window nor the parser. Word lookups go to one language object built here, line
 * checks go to the parser, and help and status output go to the window.
 */
#include "gui/frame/DialectServices.h"

#include <memory>

#include "core/analysis/SemanticParser.h"
#include "core/editor/EditorLanguage.h"
#include "gui/frame/MainFrame.h"
#include "gui/frame/StatusPanes.h"

namespace ordwell::gui {

EditorServices DialectServices(const EditorSettings& settings, KeywordStore& keywords, CodeItemStore& codeItems,
                               SemanticParser& parser, MainFrame& frame) {
  // The callbacks share ownership of the language object, so it lives until the last copy of them
  // is gone.
  const auto language = std::make_shared<const EditorLanguage>(keywords, codeItems, settings);
  EditorServices services;
  services.settings = &settings;
  services.makeClassifier = [language] { return language->ClassifierForPaint(); };
  services.commandsStartingWith = [language](const std::string& prefix) {
    return language->CommandsStartingWith(prefix);
  };
  services.namesStartingWith = [language](const std::string& prefix) { return language->NamesStartingWith(prefix); };
  services.typeFields = [language](const std::string& word) { return language->TypeFields(word); };
  // The parser and the window are captured by reference and the settings are held as a plain
  // pointer, so all three must outlive the services.
  services.checkCompletedLine = [&parser](const std::string& line) { parser.CheckCompletedLine(line); };
  services.openHelpPage = [&frame](const std::string& page) { frame.OpenHelpPage(page); };
  services.setStatusText = [&frame](const QString& text) { frame.SetStatusText(text); };
  services.showCaretStatus = [&frame](const CaretStatus& caret) { frame.statusPanes().ShowCaret(caret); };
  return services;
}

}  // namespace ordwell::gui
