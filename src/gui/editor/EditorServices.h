#pragma once
// What an editor control needs from the rest of the program: the settings, the dialect's language
// data and code model, and the frame. Members that are empty simply offer nothing.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/editor/Completion.h"
#include "core/editor/DisplayScan.h"

namespace ordwell {
struct EditorSettings;
}

namespace ordwell::gui {

// What the status bar shows of the caret.
struct CaretStatus {
  int line = 0;    // from 1; 0: no editor
  int column = 0;  // from 1
  int selectedCharacters = 0;
  int selectedLines = 0;  // lines the selection touches; 0 without a selection
  bool overtype = false;
  bool operator==(const CaretStatus&) const = default;
};

struct EditorServices {
  const EditorSettings* settings = nullptr;
  // The classification of words (keywords and declared names) for one paint, bound to the keyword
  // table in force when the paint starts; empty: nothing is classified.
  std::function<WordClassifier()> makeClassifier;
  // The commands whose keyword begins with the upper-case prefix, and the declared names that do
  // (none while the code model is busy).
  PrefixLookup commandsStartingWith;
  PrefixLookup namesStartingWith;
  // The field names of the type of the variable named word (any case); nothing when the code
  // model is busy.
  std::function<std::optional<std::vector<std::string>>(const std::string& word)> typeFields;
  // Starts the check of a finished line.
  std::function<void(const std::string& line)> checkCompletedLine;
  // Opens a help page (relative to the installation's help folder).
  std::function<void(const std::string& page)> openHelpPage;
  // Repeats the last find (F3); empty when there is nothing to repeat.
  std::function<void()> findAgain;
  std::function<void(const QString& text)> setStatusText;
  std::function<void(const CaretStatus& caret)> showCaretStatus;
};

}  // namespace ordwell::gui
