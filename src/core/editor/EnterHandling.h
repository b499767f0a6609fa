#pragma once
// What the Enter key does besides breaking the line: the line check of the finished line, and for a
// line that opens a block, the closing line below and the indent of the new line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor/KeywordCase.h"

namespace ordwell {

struct EnterSettings {
  int tabWidth = 4;
  bool replaceTabs = true;
  KeywordCasing casing = KeywordCasing::Upper;
  bool autoClose = true;
  bool autoIndent = true;
};

// Decided before the line break is inserted.
struct EnterPlan {
  std::string finishedLine;                // trimmed, as typed: what the line check receives
  std::optional<std::string> closingLine;  // indent + cased closer, when the line opens a block
  bool caretAtLineEnd = false;             // only then is anything inserted after the break
};

// line: the caret's line without its line break; caretIndex: the caret's position in it.
EnterPlan PlanEnter(std::string_view line, std::size_t caretIndex, const EnterSettings& settings);

// The closer for a finished line (trimmed, upper case), or empty when it opens no block.
std::string_view BlockCloser(std::string_view upperTrimmedLine);

// Decided after the break: what to insert at the caret. Nothing when the block is closed already:
// one of the next ten lines (following), not empty, equals the closing line trimmed and without
// regard to case.
struct EnterEdit {
  std::string closingText;  // inserted at the caret, after which the caret returns: "\n" + closing line
  std::string indentText;   // then inserted at the caret; the caret ends after it
};
std::optional<EnterEdit> CompleteEnter(const EnterPlan& plan, const std::vector<std::string_view>& following,
                                       const EnterSettings& settings);

}  // namespace ordwell
