#include "core/help/HelpPageTitle.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

TEST(HelpPageTitle, TheTabShowsTheLastPartOfTheTitleWithoutItsExtension) {
  struct Case {
    std::string title;
    std::string separators;
    std::string caption;
  };
  const Case cases[] = {
      {"PRINT", "", "PRINT"},
      {"MAKE OBJECT CUBE example", "", "MAKE OBJECT CUBE example"},
      {"C:\\x\\Help\\main.htm", "", "main"},
      {"archive.tar.gz", "", "archive.tar"},
      // a page without a title reports its local path
      {"/opt/qxp/Help/commands/for.qxa.htm", "/", "for.qxa"},
      // in a real title a slash is text
      {"Input/Output", "", "Input/Output"},
      {"", "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(HelpTabCaption(c.title, c.separators), c.caption) << c.title;
}

}  // namespace
}  // namespace ordwell
