/*
 * Decides what pressing Enter adds after a line that opens a block. PlanEnter judges the line and
 * prepares the matching closing line with the same indentation; CompleteEnter takes that plan with
 * the lines that follow and returns the texts to insert, or nothing. A closing line already near
 * below, or a caret that was not at the line's end, stops the whole edit.
 */
#include "core/editor/EnterHandling.h"

#include "core/editor/KeywordCase.h"
#include "core/text/TextLines.h"

namespace ordwell {
namespace {

constexpr std::size_t kLongestLineJudged = 1024;

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string Indentation(std::string_view line, const EnterSettings& s) {
  std::string indent;
  if (s.replaceTabs) {
    // Only whole groups count: with a width of 4, six leading blanks give an indent of four. A
    // width of zero or less becomes 1, since an empty group would match forever.
    const std::string group(static_cast<std::size_t>(s.tabWidth > 0 ? s.tabWidth : 1), ' ');
    while (StartsWith(line.substr(indent.size()), group)) indent += group;
  } else {
    while (indent.size() < line.size() && line[indent.size()] == '\t') indent += '\t';
  }
  return indent;
}

std::size_t DisplayColumn(std::string_view line, std::size_t caretIndex, const EnterSettings& s) {
  if (s.replaceTabs || s.tabWidth <= 0) return caretIndex;
  const auto width = static_cast<std::size_t>(s.tabWidth);
  std::size_t column = 0;
  // A tab moves to the next multiple of the width: with width 4, "ab" and a tab go through columns
  // 1, 2 and 4.
  for (std::size_t i = 0; i < caretIndex && i < line.size(); ++i)
    column = line[i] == '\t' ? (column / width + 1) * width : column + 1;
  return column;
}

}  // namespace

// t must be trimmed and in upper case. An IF with THEN on its line needs no closer. DO has to be
// the whole line, while the others may have more text after them. The views returned point to
// literals, so they stay valid when t came from a temporary string.
std::string_view BlockCloser(std::string_view t) {
  if (StartsWith(t, "IF") && t.find("THEN") == std::string_view::npos) return "ENDIF";
  if (StartsWith(t, "FOR")) return "NEXT";
  if (StartsWith(t, "FUNCTION")) return "ENDFUNCTION";
  if (t == "DO") return "LOOP";
  if (StartsWith(t, "REPEAT")) return "UNTIL";
  if (StartsWith(t, "WHILE")) return "ENDWHILE";
  return {};
}

EnterPlan PlanEnter(std::string_view line, std::size_t caretIndex, const EnterSettings& settings) {
  // Everything after this sees only the shortened line, the caret test included.
  line = line.substr(0, kLongestLineJudged);
  EnterPlan plan;
  plan.caretAtLineEnd = DisplayColumn(line, caretIndex, settings) >= line.size();
  plan.finishedLine = std::string(Trim(line));
  const std::string_view closer = BlockCloser(ToUpperAscii(plan.finishedLine));
  // The indent is cased with the closer: after a tab, mixed case starts no new word.
  if (!closer.empty())
    plan.closingLine = ApplyKeywordCase(Indentation(line, settings) + std::string(closer), settings.casing);
  return plan;
}

std::optional<EnterEdit> CompleteEnter(const EnterPlan& plan, const std::vector<std::string_view>& following,
                                       const EnterSettings& settings) {
  if (!plan.closingLine || !plan.caretAtLineEnd || !(settings.autoClose || settings.autoIndent)) return std::nullopt;
  // Trimmed on both sides of the comparison, so a closer at another indentation counts as well.
  const std::string_view closing = Trim(*plan.closingLine);
  for (std::size_t i = 0; i < following.size() && i < 10; ++i) {
    const std::string_view line = following[i];
    // One match within the next ten lines drops the indent text along with the closing line.
    if (!line.empty() && EqualsNoCase(Trim(line), closing)) return std::nullopt;
  }
  EnterEdit edit;
  // The line feed comes first because the closer goes on a line of its own: "    FOR I = 1 TO 10"
  // with four-blank groups gives a feed, four blanks and NEXT in the chosen casing.
  if (settings.autoClose) edit.closingText = "\n" + *plan.closingLine;
  if (settings.autoIndent)
    edit.indentText = settings.replaceTabs ? std::string(static_cast<std::size_t>(settings.tabWidth), ' ') : "\t";
  return edit;
}

}  // namespace ordwell
