#pragma once
// The example program of a help page. A page whose address contains "qxa.htm", in any case, shows an
// example: its program is the file of the page's name without ".htm" (for.qxa.htm shows for.qxa).
// While such a page is the active help tab, Compile and Compile and Run build that program instead of
// the project; ordwell-cli example builds it the same way.
#include <string>
#include <string_view>

namespace ordwell {

// The example source of the page at pagePath (a local path, not a URL), or empty when the page shows
// no example. The address is lower-cased before ".htm" is cut off, as the dialect's help expects, and
// the result is then looked up on disk without regard to case, so EXAMPLE.QXA.HTM finds EXAMPLE.QXA.
std::string ExampleSourceOfPage(std::string_view pagePath);

}  // namespace ordwell
