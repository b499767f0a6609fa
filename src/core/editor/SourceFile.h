#pragma once
// The text of source files: read as UTF-16 (with or without a byte-order mark) or as 8-bit
// Windows-1252 text; always written as 8-bit text with CR LF line ends. In the editor, lines end
// with a single line feed; the core holds the text as 8-bit bytes, the editor widget as UTF-8.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// Whether file bytes are UTF-16 little-endian text: a byte-order mark, or text in which the odd
// bytes are mostly zero.
bool LooksLikeUtf16(std::string_view bytes);

// LooksLikeUtf16 looks at no more than this many bytes from the start, and at the file's size.
inline constexpr std::size_t kUtf16SampleBytes = 4096;
// Whether a file that begins with start may be UTF-16 text: false means that LooksLikeUtf16 is false
// for every file that begins so, once start holds kUtf16SampleBytes or more, so that a reader can
// tell from the first piece of a file.
bool MayBeUtf16(std::string_view start);

// File bytes to editor text (8-bit, line feeds). Every byte of an 8-bit file decodes, so a file
// never opens empty; UTF-16 characters without an 8-bit form become '?'.
std::string DecodeSourceFile(std::string_view bytes);

// File bytes to the text an editor shows (UTF-8, line feeds): every character of a UTF-16 file is
// kept, so that none is lost before the user has seen it.
std::string DecodeSourceFileToUtf8(std::string_view bytes);

// Editor text to file bytes: each line feed written as CR LF.
std::string EncodeSourceFile(std::string_view text);

// The first character of an editor's text (UTF-8) that a source file cannot hold, and the message
// that refuses the save for it: such a character is never replaced behind the user's back.
struct UnsavableCharacter {
  int line;  // from 1
  char32_t codePoint;
};
std::optional<UnsavableCharacter> FindUnsavableCharacter(std::string_view utf8Text);
std::string UnsavableCharacterMessage(const std::string& fileName, const UnsavableCharacter& character);

}  // namespace ordwell
