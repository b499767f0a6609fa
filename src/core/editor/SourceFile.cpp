/*
 * Converts between the bytes of a source file and text whose lines end in single line feeds.
 * Decoding first decides between UTF-16 and Windows-1252, then converts the characters and last
 * evens out the line ends; encoding puts a carriage return before every feed. For UTF-8 text, a
 * separate check finds the first character that Windows-1252 lacks and words the message about it.
 */
#include "core/editor/SourceFile.h"

#include <algorithm>
#include <cstdio>

#include "core/text/Cp1252.h"

namespace ordwell {
namespace {

std::string NormaliseLineEnds(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Whole runs between carriage returns at a time: projects of a million lines pass through here.
  std::size_t start = 0;
  for (std::size_t cr = text.find('\r'); cr != std::string_view::npos; cr = text.find('\r', start)) {
    out.append(text.substr(start, cr - start));
    out += '\n';
    start = cr + 1;
    // A return and feed together give one line end: "a\r\nb\rc" becomes "a\nb\nc".
    if (start < text.size() && text[start] == '\n') ++start;
  }
  out.append(text.substr(start));
  return out;
}

std::string Utf16ToUtf8(std::string_view bytes) {
  std::string out;
  std::size_t i = 0;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE)
    i = 2;
  const auto unit = [&](std::size_t at) {
    return static_cast<char32_t>(static_cast<unsigned char>(bytes[at]) |
                                 (static_cast<unsigned char>(bytes[at + 1]) << 8));
  };
  // Takes two bytes at a time, so an odd byte at the end is dropped.
  for (; i + 1 < bytes.size(); i += 2) {
    char32_t cp = unit(i);
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 3 < bytes.size()) {
      const char32_t low = unit(i + 2);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Joins a surrogate pair: D83D and DE00 give 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra
        // step keeps the second half from being read again.
        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        i += 2;
      }
    }
    AppendUtf8(out, cp);
  }
  return out;
}

bool HasUtf16Mark(std::string_view bytes) {
  return bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
         static_cast<unsigned char>(bytes[1]) == 0xFE;
}

// Text in UTF-16 little-endian has a zero high byte for nearly every Latin character.
bool HasUtf16Pattern(std::string_view bytes) {
  const std::size_t sample = std::min(bytes.size(), kUtf16SampleBytes) / 2;
  std::size_t zeroHigh = 0, zeroLow = 0;
  for (std::size_t k = 0; k < sample; ++k) {
    if (bytes[2 * k + 1] == 0) ++zeroHigh;
    if (bytes[2 * k] == 0) ++zeroLow;
  }
  // Of 100 units, at least 90 need a zero high byte and fewer than 10 a zero low byte. The strict
  // second test also makes an empty sample fail.
  return zeroHigh * 10 >= sample * 9 && zeroLow * 10 < sample;
}

}  // namespace

bool LooksLikeUtf16(std::string_view bytes) {
  if (HasUtf16Mark(bytes)) return true;
  if (bytes.size() < 4 || bytes.size() % 2 != 0) return false;
  return HasUtf16Pattern(bytes);
}

// Unlike the test for a whole file, this one accepts an odd or very short length, as a file's
// first bytes may be cut anywhere.
bool MayBeUtf16(std::string_view start) { return HasUtf16Mark(start) || HasUtf16Pattern(start); }

std::string DecodeSourceFile(std::string_view bytes) {
  // Line ends come last because in UTF-16 a return and a feed are two bytes each and not adjacent.
  if (LooksLikeUtf16(bytes)) return NormaliseLineEnds(Cp1252FromUtf8(Utf16ToUtf8(bytes)));
  return NormaliseLineEnds(bytes);
}

std::string DecodeSourceFileToUtf8(std::string_view bytes) {
  if (LooksLikeUtf16(bytes)) return NormaliseLineEnds(Utf16ToUtf8(bytes));
  return NormaliseLineEnds(Utf8FromCp1252(bytes));
}

std::optional<UnsavableCharacter> FindUnsavableCharacter(std::string_view utf8Text) {
  const auto found = FindNonCp1252(utf8Text);
  if (!found) return std::nullopt;
  // The feeds before the character, plus one, give its line number counted from 1.
  const auto before = utf8Text.substr(0, found->offset);
  return UnsavableCharacter{static_cast<int>(std::count(before.begin(), before.end(), '\n')) + 1, found->codePoint};
}

std::string UnsavableCharacterMessage(const std::string& fileName, const UnsavableCharacter& character) {
  std::string shown;
  AppendUtf8(shown, character.codePoint);
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character.codePoint));
  return fileName + " was not saved: line " + std::to_string(character.line) + " holds the character \"" + shown +
         "\" (" + code +
         "), which a source file cannot hold (source files are Windows-1252 text).\n\nReplace or "
         "remove the character, then save again.";
}

std::string EncodeSourceFile(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (const char c : text) {
    // Expects bare line feeds: a return already in front of one would be doubled.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace ordwell
