#include "core/lsp/Document.h"

#include <algorithm>

#include "core/text/Cp1252.h"
#include "core/text/FindBytes.h"

namespace ordwell::lsp {
namespace {

// Bytes in the UTF-8 sequence that begins with lead; a stray byte counts as one character.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Code units of one character of the sequence length in the encoding.
int UnitsOf(std::size_t length, PositionEncoding encoding) {
  if (encoding == PositionEncoding::Utf8) return static_cast<int>(length);
  return length == 4 ? 2 : 1;
}

}  // namespace

Document::Document(std::string text) : text_(std::move(text)) { IndexLines(1, text_.size()); }

void Document::IndexLines(std::size_t from, std::size_t to) {
  // A line starts after a line feed, or after a carriage return that no line feed follows.
  const std::size_t size = text_.size();
  for (std::size_t at = FindFirstOf<'\n', '\r'>(text_, from - 1); at < to;
       at = FindFirstOf<'\n', '\r'>(text_, at + 1)) {
    if (text_[at] == '\n' || at + 1 == size || text_[at + 1] != '\n') lineStarts_.push_back(at + 1);
  }
}

std::string_view Document::Line(int line) const {
  if (line < 0 || line >= LineCount()) return {};
  const std::size_t start = lineStarts_[line];
  std::size_t end = text_.size();
  if (line + 1 < LineCount()) {
    // Without the line's break: one LF, one CR, or one CR LF.
    end = lineStarts_[line + 1] - 1;
    if (text_[end] == '\n' && end > start && text_[end - 1] == '\r') --end;
  }
  return std::string_view(text_).substr(start, end - start);
}

namespace {

// Code units of the first bytes of text, up to byte limit.
int UnitsBefore(std::string_view text, std::size_t limit, PositionEncoding encoding) {
  int units = 0;
  for (std::size_t i = 0; i < limit;) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    units += UnitsOf(length, encoding);
    i += length;
  }
  return units;
}

}  // namespace

std::size_t Document::OffsetOf(Position position, PositionEncoding encoding) const {
  if (position.line >= LineCount()) return text_.size();
  const int line = std::max(position.line, 0);
  const std::string_view text = Line(line);
  std::size_t i = 0;
  for (int units = 0; i < text.size();) {
    const std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(text[i])), text.size() - i);
    units += UnitsOf(length, encoding);
    if (units > position.character) break;
    i += length;
  }
  return lineStarts_[line] + i;
}

Position Document::PositionOf(std::size_t offset, PositionEncoding encoding) const {
  offset = std::min(offset, text_.size());
  const auto after = std::upper_bound(lineStarts_.begin(), lineStarts_.end(), offset);
  const int line = static_cast<int>(after - lineStarts_.begin()) - 1;
  const std::string_view text = Line(line);
  return {line, UnitsBefore(text, std::min(offset - lineStarts_[line], text.size()), encoding)};
}

int Document::LineLength(int line, PositionEncoding encoding) const {
  const std::string_view text = Line(line);
  return UnitsBefore(text, text.size(), encoding);
}

void Document::Replace(Position from, Position to, std::string_view text, PositionEncoding encoding) {
  std::size_t begin = OffsetOf(from, encoding);
  std::size_t end = OffsetOf(to, encoding);
  if (begin > end) std::swap(begin, end);
  text_.replace(begin, end - begin, text);
  // Whether a line starts at an offset depends on the character there and the one before, so only
  // the starts from begin to two past the new text can change; those after it move with the text.
  const std::ptrdiff_t moved = static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(end - begin);
  const auto firstChanged =
      std::lower_bound(lineStarts_.begin() + 1, lineStarts_.end(), std::max<std::size_t>(begin, 1));
  const auto firstKept = std::upper_bound(firstChanged, lineStarts_.end(), end + 2);
  std::vector<std::size_t> after(firstKept, lineStarts_.end());
  lineStarts_.erase(firstChanged, lineStarts_.end());
  const std::size_t rescanEnd = std::min(begin + text.size() + 2, text_.size());
  if (std::max<std::size_t>(begin, 1) <= rescanEnd) IndexLines(std::max<std::size_t>(begin, 1), rescanEnd);
  for (const std::size_t start : after)
    lineStarts_.push_back(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) + moved));
}

std::string_view Document::AnalysisText(std::string& room) const {
  // Names and keywords are ASCII, so most programs need no conversion at all.
  if (std::all_of(text_.begin(), text_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return text_;
  room = Cp1252FromUtf8(text_);
  return room;
}

}  // namespace ordwell::lsp
