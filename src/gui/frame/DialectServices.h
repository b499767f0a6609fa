#pragma once
// The editor services of the main window: the dialect through core's EditorLanguage, the line check
// of the code model's parser, and the frame's help and status bar.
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
