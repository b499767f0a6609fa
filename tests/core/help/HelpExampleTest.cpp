#include "core/help/HelpExample.h"

#include <gtest/gtest.h>

#include "core/support/TestSupport.h"

namespace ordwell {
namespace {

TEST(HelpExample, PagesNamedQxaHtmShowTheSourceBesideThemWhateverTheCase) {
  test::ScratchFolder folder;
  folder.Write("Help/Commands/for.qxa", "PRINT 1\r\n");
  folder.Write("Help/Commands/EXAMPLE.QXA", "PRINT 2\r\n");
  const std::string help = folder.path() + "Help/Commands/";
  struct Case {
    std::string page;
    std::string source;
  };
  const Case cases[] = {
      {help + "for.qxa.htm", help + "for.qxa"},
      {help + "EXAMPLE.QXA.HTM", help + "EXAMPLE.QXA"},
      {help + "For.Qxa.Htm", help + "for.qxa"},
      // no source on disk: the lower-cased name, still in the folder as it is on disk
      {help + "Missing.qxa.htm", help + "missing.qxa"},
      {help + "for.htm", ""},
      {help + "index.html", ""},
      {folder.path() + "Help/main.htm", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ExampleSourceOfPage(c.page), c.source) << c.page;
}

}  // namespace
}  // namespace ordwell
