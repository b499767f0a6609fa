#pragma once
// The opening paragraph of a help page as plain text: what a command's hover shows beside its syntax.
#include <string>
#include <string_view>

namespace ordwell {

// The text of the first paragraph after the page's heading (the navigation line above it does not
// count), tags removed, the common character references decoded, blanks folded; empty when the page
// has none.
std::string FirstParagraphOfPage(std::string_view html);

}  // namespace ordwell
