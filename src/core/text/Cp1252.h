#pragma once
// The dialect's files are Windows files: 8-bit text in Windows-1252. In memory, paths and messages
// are UTF-8; these convert at the boundary of the files we read and write.
#include <optional>
#include <string>
#include <string_view>

namespace ordwell {

// Every byte decodes: the five bytes that Windows-1252 leaves undefined map to the code points of
// the same value, so no text is ever lost on the way in.
std::string Utf8FromCp1252(std::string_view bytes);

// Characters without a Windows-1252 byte become '?'. Malformed UTF-8 bytes are taken as
// Windows-1252 bytes, so converting twice does no harm.
std::string Cp1252FromUtf8(std::string_view utf8);
// The same, or nothing when a character has no Windows-1252 byte.
std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view utf8);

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
