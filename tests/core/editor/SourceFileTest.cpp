#include "core/editor/SourceFile.h"

#include <gtest/gtest.h>

#include "core/backup/Backup.h"
#include "core/support/TestSupport.h"
#include "core/text/Cp1252.h"

namespace ordwell {
namespace {

std::string Utf16(const std::u16string& text, bool bom) {
  std::string bytes = bom ? std::string("\xFF\xFE", 2) : std::string();
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(SourceFile, DecodesEightBitAndUtf16) {
  EXPECT_EQ(DecodeSourceFile("PRINT \"caf\xE9\"\r\nEND\r\n"), "PRINT \"caf\xE9\"\nEND\n");
  EXPECT_EQ(DecodeSourceFile("a\rb\nc"), "a\nb\nc");
  EXPECT_EQ(DecodeSourceFile(""), "");
  // Bytes that Windows-1252 leaves undefined still arrive, so nothing is lost on saving.
  EXPECT_EQ(DecodeSourceFile(std::string("x\x81\x8D\x90y\0z", 7)), std::string("x\x81\x8D\x90y\0z", 7));
  EXPECT_EQ(DecodeSourceFile(Utf16(u"PRINT \"\u20AC\u00E9\u4E2D\"\r\n", true)), "PRINT \"\x80\xE9?\"\n");
  EXPECT_EQ(DecodeSourceFile(Utf16(u"DIM a(10)\r\n", false)), "DIM a(10)\n");
}

TEST(SourceFile, EncodesCrLf) { EXPECT_EQ(EncodeSourceFile("a\n\nb"), "a\r\n\r\nb"); }

TEST(SourceFile, TheEditorSeesEveryCharacterAndNoneIsSavedAsAnother) {
  EXPECT_EQ(DecodeSourceFileToUtf8("PRINT \"\x80\xE9\x85\"\r\n"), "PRINT \"\u20AC\u00E9\u2026\"\n");
  // What a UTF-16 file holds beyond Windows-1252 stays visible (the 8-bit form would be '?').
  EXPECT_EQ(DecodeSourceFileToUtf8(Utf16(u"a = \"\u4E2D\"\r\n", true)), "a = \"\u4E2D\"\n");

  struct Case {
    std::string text;  // UTF-8
    int line;          // 0: every character can be saved
    char32_t codePoint;
  };
  const Case cases[] = {
      {"a\n\u20AC\u0178 \u0081\n", 0, 0},  // U+0081 stands for the undefined byte 0x81
      {"a\nb\nc \u2192 d\u2192", 3, 0x2192},
      {"\U0001F600", 1, 0x1F600},
  };
  for (const Case& c : cases) {
    const auto found = FindUnsavableCharacter(c.text);
    EXPECT_EQ(found.has_value(), c.line != 0) << c.text;
    if (found) {
      EXPECT_EQ(found->line, c.line) << c.text;
      EXPECT_EQ(found->codePoint, c.codePoint) << c.text;
    }
  }
}

TEST(Cp1252, ConvertingInPlaceGivesTheCopysBytes) {
  // Multi-byte characters, one without a byte, malformed and cut-off sequences, an 8-bit text.
  for (const std::string utf8 : {"", "PRINT a\r\n", "\u20AC\u00E9 \u4E2D\U0001F600 x", "\xE9t\xE9 \xC3", "\xE2\x82"}) {
    std::string text = utf8;
    Cp1252FromUtf8InPlace(text);
    EXPECT_EQ(text, Cp1252FromUtf8(utf8)) << utf8;
  }
}

TEST(Cp1252, AWindowOverUtf8CarriesOffsetsBothWays) {
  const Cp1252Window window = Cp1252WindowOf("a\u20AC\u4E2Db");
  EXPECT_EQ(window.bytes, "a\x80?b");
  EXPECT_EQ(window.offsets, (std::vector<std::size_t>{0, 1, 4, 7, 8}));
  EXPECT_EQ(window.IndexOf(2), 1u);  // inside the euro sign
  EXPECT_EQ(window.IndexOf(7), 3u);
  EXPECT_EQ(window.IndexOf(8), 4u);  // the end
  EXPECT_EQ(window.IndexOf(99), 4u);
}

TEST(Backup, OneFreshCopyBesideTheFile) {
  test::ScratchFolder folder;
  EXPECT_EQ(BackupPath("/g/shooter.v2/main.qxa"), "/g/shooter.v2/main.BAK");
  EXPECT_EQ(BackupPath("/g/Makefile"), "/g/Makefile.BAK");
  const std::string path = folder.Write("my.game/main.qxa", "first");
  BackupOnLoad(path);
  folder.Write("my.game/main.qxa", "second");
  BackupOnLoad(path);
  EXPECT_EQ(folder.Read("my.game/main.BAK"), "second");
  // Opening a backup itself never deletes it.
  const std::string bak = folder.path() + "my.game/main.BAK";
  BackupOnLoad(bak);
  EXPECT_EQ(folder.Read("my.game/main.BAK"), "second");
}

}  // namespace
}  // namespace ordwell
