#pragma once
// Comment and uncomment the lines of a selection with "// ".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

struct BlockEdit {
  std::size_t start = 0;  // the block from start to the selection's end is replaced by text
  std::size_t end = 0;
  std::string text;  // and selected afterwards
};

// text: the whole document (lines separated by line feeds); [selStart, selEnd) the selection.
// Nothing to do without a selection.
std::optional<BlockEdit> CommentLines(std::string_view text, std::size_t selStart, std::size_t selEnd);
std::optional<BlockEdit> UncommentLines(std::string_view text, std::size_t selStart, std::size_t selEnd);

}  // namespace ordwell
