#pragma once
// The caption of a help tab, made from the title its page reports.
#include <string>
#include <string_view>

namespace ordwell {

// The part of title after its last backslash, without the part from its last "." on: a page that
// names itself "PRINT" shows as PRINT; a title that is a file path such as C:\x\Help\main.htm shows
// as main. pathSeparators lists further separators to cut after ("/" for a local path of this system).
std::string HelpTabCaption(std::string_view title, std::string_view pathSeparators = {});

}  // namespace ordwell
