/*
 * Parses one block of INI text and looks keys up in it, covering duplicate keys, quotes, empty
 * values and foreign sections.
 */
#include "core/project/IniSection.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(IniSection, ReadsLikeAClassicIniFile) {
  const IniSection ini(
      "; comment=1\r\n"
      "  Project Name  =  My Game  \r\n"
      "PROJECT NAME=second occurrence\r\n"
      "quoted=\"with quotes\"\r\n"
      "single='x'\r\n"
      "unbalanced=\"x\r\n"
      "empty=\r\n"
      "long=" +
          std::string(300, 'a') +
          "\r\n"
          "no equals sign\n"
          "[Other]\n"
          "other=1\n"
          "[halcyte]\n"
          "later=2\n",
      "Halcyte", "Halcyte");
  // The first of two equal keys wins, and blanks around key and value are dropped.
  EXPECT_EQ(ini.Get("project name"), "My Game");
  EXPECT_EQ(ini.Get("quoted"), "with quotes");
  EXPECT_EQ(ini.Get("single"), "x");
  EXPECT_EQ(ini.Get("unbalanced"), "\"x");
  EXPECT_EQ(ini.Find("empty"), std::string());
  EXPECT_EQ(ini.GetNonEmpty("empty", "fallback"), "fallback");
  EXPECT_EQ(ini.Get("long").size(), 259u);
  EXPECT_FALSE(ini.Find("other"));
  // This key follows [Other] under [halcyte], so reading resumes at a header that differs only in
  // case.
  EXPECT_EQ(ini.Get("LATER"), "2");
  EXPECT_FALSE(ini.Find("comment"));
  EXPECT_EQ(ini.Get("missing", "d"), "d");
}

}  // namespace
}  // namespace ordwell
