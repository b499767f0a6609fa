// What Pellex needs from the operating system.
#pragma once

#include <string>
#include <string_view>

namespace pellex {

// Windows: a modal message box with an OK button and no owner. Elsewhere a
// host plug-in has no toolkit, so one line "TITLE: TEXT" on standard error.
void show_platform_message(std::string_view title, std::string_view text);

// Moves from over to, replacing to when it exists.
bool replace_file(const std::string& from, const std::string& to);

}  // namespace pellex
