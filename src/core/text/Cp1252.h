#pragma once
// The dialect's files are Windows files: 8-bit text in Windows-1252. In memory, paths and messages
// are UTF-8; these convert at the boundary of the files we read and write.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ordwell {

// Every byte decodes: the five bytes that Windows-1252 leaves undefined map to the code points of
// the same value, so no text is ever lost on the way in.
std::string Utf8FromCp1252(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'. Malformed UTF-8 bytes are taken as
// Windows-1252 bytes, so converting twice does no harm.
std::string Cp1252FromUtf8(std::string_view utf8);
// The same in the text's own room (the 8-bit form is never longer), for texts too large to copy.
void Cp1252FromUtf8InPlace(std::string& text);
// The same, or nothing when a character has no Windows-1252 byte.
std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view utf8);

// The first character of UTF-8 text that Windows-1252 cannot hold; nothing when every one fits.
struct ForeignCharacter {
  std::size_t offset;  // in the UTF-8 text
  char32_t codePoint;
};
std::optional<ForeignCharacter> FindNonCp1252(std::string_view utf8);

// A stretch of UTF-8 text as Windows-1252 bytes (characters without a byte become '?'), with the
// UTF-8 offset where each character begins, so that rules written for 8-bit text can run over text
// held as UTF-8 and their results can be taken back.
struct Cp1252Window {
  std::string bytes;
  std::vector<std::size_t> offsets;  // one per byte, then the end of the stretch

  // The character that holds a UTF-8 offset (the end for offsets at or past it).
  std::size_t IndexOf(std::size_t utf8Offset) const;
};
Cp1252Window Cp1252WindowOf(std::string_view utf8);

// The UTF-16 code unit of one Windows-1252 byte; the order of these values is the order in which
// the dialect compares 8-bit text.
char16_t Cp1252CodeUnit(char byte);

// The lower-case form of a Windows-1252 byte (letters with one case partner in the code page;
// every other byte stays). Folding both sides compares without regard to case, as upper-casing would.
char FoldCaseCp1252(char byte);

// Order of 8-bit text by the 16-bit values of its characters, without case folding.
bool CodeUnitLess(std::string_view a, std::string_view b);

// UTF-16 code units of UTF-8 text; malformed bytes are taken as Windows-1252 bytes.
std::u16string Utf16FromUtf8(std::string_view utf8);

// UTF-8 of UTF-16 code units; a surrogate without its partner becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view utf16);

// One code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace ordwell
