#pragma once
// Increase and Decrease Line Indent: every line that the selection touches (the caret's line when
// there is none) gains or loses one level of indentation at its start, and the selection keeps its
// text.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// One line's change: removed characters at its start are replaced by inserted.
struct IndentChange {
  std::size_t lineStart = 0;
  std::size_t removed = 0;
  std::string inserted;
};

// text: the whole document, lines separated by line feeds; [selStart, selEnd] the selection. A
// selection that ends at the very start of a line leaves that line alone. One level is a tab when
// useTabs is set, otherwise tabWidth blanks; empty lines gain none unless the caret's line is the
// only one. Changes come in document order.
std::vector<IndentChange> IndentLines(std::string_view text, std::size_t selStart, std::size_t selEnd, int tabWidth,
                                      bool useTabs);
// Takes away a leading tab, or up to tabWidth leading blanks (and a tab that completes the level).
std::vector<IndentChange> OutdentLines(std::string_view text, std::size_t selStart, std::size_t selEnd, int tabWidth);

// Where a position of the text lies after the changes: it moves with its text, and inside
// indentation that went away it stays at the line's start. keepLineStarts: a position at a line's
// start stays there too, so that whole selected lines stay selected with their new indentation.
std::size_t PositionAfter(const std::vector<IndentChange>& changes, std::size_t position, bool keepLineStarts);

}  // namespace ordwell
