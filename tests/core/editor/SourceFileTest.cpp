#include "core/editor/SourceFile.h"

#include <gtest/gtest.h>

#include "core/backup/Backup.h"
#include "core/support/TestSupport.h"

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
