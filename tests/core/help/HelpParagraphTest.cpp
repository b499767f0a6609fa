/*
 * Feeds small pages to FirstParagraphOfPage and compares the plain text it returns.
 */
#include "core/help/HelpParagraph.h"

#include <gtest/gtest.h>

namespace ordwell {
namespace {

// A paragraph before the heading is skipped, blanks and line breaks shrink to one space, unknown
// entities stay as written, and a paragraph without an end tag runs to the end of the page.
TEST(HelpParagraph, TheFirstParagraphAfterTheHeading) {
  const struct {
    const char* html;
    const char* text;
  } cases[] = {
      {"<p class=\"nav\"><a>Contents</a></p><h1>X</h1><pre class=\"syntax\">X a</pre>\n"
       "<p>Moves <a href=\"y.htm\">Y</a>\n  &amp; keeps&nbsp;it &lt;here&gt;.</p><p>Second.</p>",
       "Moves Y & keeps it <here>."},
      {"<P CLASS=x>Without a heading</P>", "Without a heading"},
      {"<h1>X</h1><pre>only code</pre>", ""},
      {"<h1>X</h1><p>cut short &unknown; &#65;", "cut short &unknown; A"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstParagraphOfPage(c.html), c.text) << c.html;
}

}  // namespace
}  // namespace ordwell
