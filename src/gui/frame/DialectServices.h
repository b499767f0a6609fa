#pragma once
// The editor's view of the dialect: the keyword table and the code model behind the editor
// services (classification, completion lists, line checks).
#include "gui/editor/EditorServices.h"

namespace ordwell {
class CodeItemStore;
class KeywordStore;
class SemanticParser;
}  // namespace ordwell

namespace ordwell::gui {

class MainFrame;

EditorServices DialectServices(const EditorSettings& settings, KeywordStore& keywords, CodeItemStore& codeItems,
                               SemanticParser& parser, MainFrame& frame);

}  // namespace ordwell::gui
