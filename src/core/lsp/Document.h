#pragma once
// The text of one open document as the client holds it (UTF-8), with the conversion between
// protocol positions (line and character in the negotiated code units) and byte offsets.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell::lsp {

enum class PositionEncoding { Utf16, Utf8 };

struct Position {
  int line = 0;
  int character = 0;
  bool operator==(const Position&) const = default;
};

class Document {
 public:
  Document() = default;
  explicit Document(std::string text);

  const std::string& Text() const { return text_; }
  // Lines as the protocol counts them: LF, CR LF and a lone CR each end one; the last line may be empty.
  int LineCount() const { return static_cast<int>(lineStarts_.size()); }
  // The line's text without its line break; empty past the end.
  std::string_view Line(int line) const;

  // The byte offset of a position. A line past the end means the end of the text, a character
  // past the end of its line means the line's end, as the protocol asks; negatives count as 0.
  std::size_t OffsetOf(Position position, PositionEncoding encoding) const;
  Position PositionOf(std::size_t offset, PositionEncoding encoding) const;
  // The length of a line in code units of the encoding.
  int LineLength(int line, PositionEncoding encoding) const;

  // Replaces the text between two positions (in either order) with text.
  void Replace(Position from, Position to, std::string_view text, PositionEncoding encoding);

  // The text the semantic parser reads, 8-bit: the document itself when it is plain ASCII, else its
  // conversion, made in room.
  std::string_view AnalysisText(std::string& room) const;

 private:
  // Finds the line starts in [from, to] anew; from is past 0.
  void IndexLines(std::size_t from, std::size_t to);

  std::string text_;
  std::vector<std::size_t> lineStarts_{0};
};

}  // namespace ordwell::lsp
