/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and folds case and compares on
 * Windows-1252 bytes. Conversions from UTF-8 decode one sequence at a time, and a byte that starts
 * no valid sequence is read as Windows-1252, so malformed input never stops them. Those that yield
 * Windows-1252 share one walk over the text and differ only in what they do with each character.
 */
#include "core/text/Cp1252.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ordwell {
namespace {

// Code points of the bytes 0x80-0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Starts with each byte mapped to itself, so bytes without a lower-case partner fold to
// themselves. For example, 0x41 becomes 0x61 and 0xC0 becomes 0xE0.
constexpr std::array<char, 256> MakeLowerCase() {
  std::array<char, 256> table{};
  for (int b = 0; b < 256; ++b) table[b] = static_cast<char>(b);
  for (int b = 'A'; b <= 'Z'; ++b) table[b] = static_cast<char>(b + 0x20);
  for (int b = 0xC0; b <= 0xDE; ++b)
    if (b != 0xD7) table[b] = static_cast<char>(b + 0x20);  // not the multiplication sign
  table[0x8A] = static_cast<char>(0x9A);                    // S with caron, the OE ligature, Z with caron
  table[0x8C] = static_cast<char>(0x9C);
  table[0x8E] = static_cast<char>(0x9E);
  table[0x9F] = static_cast<char>(0xFF);  // Y with diaeresis
  return table;
}
constexpr std::array<char, 256> kLowerCase = MakeLowerCase();

// Code points 0x80 to 0x9F must go through the table: 0x81 is found there and keeps its value, but
// 0x80 is not and gives -1. 0x20AC gives 0x80.
int ByteOf(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  for (std::size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == cp) return static_cast<int>(0x80 + i);
  return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  std::size_t len = 0;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  }
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the text counts as malformed, which also keeps the loop below
  // within bounds.
  if (i + len > s.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Indexed by length, this is the smallest code point that needs so many bytes. The bytes C0 80
  // decode to 0, below 0x80, and are refused as overlong. On a refusal cp may already hold a
  // partial value.
  static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

// Encodes whatever it is given, so callers must keep surrogates out. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

char16_t Cp1252CodeUnit(char byte) {
  const auto b = static_cast<unsigned char>(byte);
  return (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
}

// The cast matters where char is signed: bytes from 0x80 up would otherwise index before the
// table.
char FoldCaseCp1252(char byte) { return kLowerCase[static_cast<unsigned char>(byte)]; }

// This order differs from byte order: byte 0x80 stands for 0x20AC and so sorts after 0xFF.
bool CodeUnitLess(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Cp1252CodeUnit(x) < Cp1252CodeUnit(y); });
}

std::u16string Utf16FromUtf8(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    const std::size_t len = DecodeUtf8(utf8, i, cp);
    if (len == 0) {
      // Only one byte is consumed, so decoding tries again at the very next one.
      out += Cp1252CodeUnit(utf8[i++]);
      continue;
    }
    if (cp >= 0x10000) {
      // Code points beyond 16 bits become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, which
      // gives D83D and DE00.
      out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
    i += len;
  }
  return out;
}

std::string Utf8FromUtf16(std::u16string_view utf16) {
  std::string out;
  out.reserve(utf16.size());
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    const char32_t unit = utf16[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 && utf16[i + 1] < 0xE000) {
      // The increment consumes the second half of the pair, so the loop does not meet it again as
      // a lone surrogate.
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (utf16[++i] - 0xDC00));
    } else {
      // A surrogate without its partner becomes the replacement character, as UTF-8 cannot
      // represent it.
      AppendUtf8(out, unit >= 0xD800 && unit < 0xE000 ? 0xFFFD : unit);
    }
  }
  return out;
}

std::string Utf8FromCp1252(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  // Whole runs of ASCII at a time: every file an editor opens passes through here.
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
    // For the bytes 61 80 62, this copies the 61 when it meets 80, and the 62 is left for the
    // append after the loop.
    out.append(bytes.substr(start, i - start));
    AppendUtf8(out, Cp1252CodeUnit(bytes[i]));
    start = i + 1;
  }
  // When the last byte was not ASCII, start equals the size and substr gives an empty view.
  out.append(bytes.substr(start));
  return out;
}

namespace {

// Calls visit(byte, offset, code point) for each character of UTF-8 text, with its
// Windows-1252 byte or -1 when it has none, while visit returns true. Malformed UTF-8 bytes are
// taken as Windows-1252 bytes.
template <typename Visit>
void ForEachCp1252Byte(std::string_view utf8, Visit visit) {
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t cp = 0;
    std::size_t len = DecodeUtf8(utf8, i, cp);
    int b = 0;
    if (len == 0) {
      len = 1;
      // A malformed byte always has a value here, so visitors see -1 only for a decoded character,
      // and only then is cp worth reading.
      b = static_cast<unsigned char>(utf8[i]);
    } else {
      b = ByteOf(cp);
    }
    if (!visit(b, i, cp)) return;
    i += len;
  }
}

}  // namespace

std::string Cp1252FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  ForEachCp1252Byte(utf8, [&](int b, std::size_t, char32_t) {
    out += b < 0 ? '?' : static_cast<char>(b);
    return true;
  });
  return out;
}

void Cp1252FromUtf8InPlace(std::string& text) {
  // Each byte written stands for at least one byte already read, so it lands on read text only.
  std::size_t written = 0;
  ForEachCp1252Byte(text, [&](int b, std::size_t, char32_t) {
    text[written++] = b < 0 ? '?' : static_cast<char>(b);
    return true;
  });
  // Shrinks only after the walk, which reads the same buffer through a view.
  text.resize(written);
}

// Fails on the first character without a byte, so no question mark stands in for one; malformed
// bytes still pass.
std::optional<std::string> Cp1252FromUtf8Exactly(std::string_view utf8) {
  if (FindNonCp1252(utf8)) return std::nullopt;
  return Cp1252FromUtf8(utf8);
}

std::optional<ForeignCharacter> FindNonCp1252(std::string_view utf8) {
  std::optional<ForeignCharacter> found;
  ForEachCp1252Byte(utf8, [&](int b, std::size_t offset, char32_t cp) {
    if (b < 0) found = ForeignCharacter{offset, cp};
    // Stops the walk at the first such character, so the offset is that of its first UTF-8 byte.
    return b >= 0;
  });
  return found;
}

Cp1252Window Cp1252WindowOf(std::string_view utf8) {
  Cp1252Window window;
  window.bytes.reserve(utf8.size());
  window.offsets.reserve(utf8.size() + 1);
  ForEachCp1252Byte(utf8, [&](int b, std::size_t offset, char32_t) {
    window.bytes += b < 0 ? '?' : static_cast<char>(b);
    window.offsets.push_back(offset);
    return true;
  });
  // The closing entry makes offsets one longer than bytes. Text of 61, E2 82 AC, 62 gives the
  // offsets 0, 1, 4 and 5.
  window.offsets.push_back(utf8.size());
  return window;
}

// Finds the last character that starts at or before the offset. With the offsets 0, 1, 4 and 5,
// offset 3 lies inside the second character and gives 1; offsets from 5 on give 3, the end.
std::size_t Cp1252Window::IndexOf(std::size_t utf8Offset) const {
  const auto after = std::upper_bound(offsets.begin(), offsets.end(), utf8Offset);
  return after == offsets.begin() ? 0 : static_cast<std::size_t>(after - offsets.begin()) - 1;
}

}  // namespace ordwell
