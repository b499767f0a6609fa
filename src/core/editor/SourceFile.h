#pragma once
// The text of source files: read as UTF-16 (with or without a byte-order mark) or as 8-bit
// Windows-1252 text; always written as 8-bit text with CR LF line ends. In the editor, lines end
// with a single line feed and text is held as 8-bit bytes.
#include <string>
#include <string_view>

namespace ordwell {

// Whether file bytes are UTF-16 little-endian text: a byte-order mark, or text in which the odd
// bytes are mostly zero.
bool LooksLikeUtf16(std::string_view bytes);

// File bytes to editor text (8-bit, line feeds). Every byte of an 8-bit file decodes, so a file
// never opens empty; UTF-16 characters without an 8-bit form become '?'.
std::string DecodeSourceFile(std::string_view bytes);

// Editor text to file bytes: each line feed written as CR LF.
std::string EncodeSourceFile(std::string_view text);

}  // namespace ordwell
