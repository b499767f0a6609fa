// What Pellex needs from the operating system.
#pragma once

#include <string>
#include <string_view>

namespace pellex {

// Windows: a modal message box with an OK button and no owner. Elsewhere a
// host plug-in has no toolkit, so one line "TITLE: TEXT" on standard error.
void show_platform_message(std::string_view title, std::string_view text);

enum class NewFile { written, exists, failed };

// Creates the file path, which must not exist yet: whatever is there already,
// a file or a link, is never opened. Writes text into it and forces it to
// disk; a file it could not finish is removed.
NewFile write_new_file(const std::string& path, std::string_view text);

// Moves from over to, replacing to when it exists (a link there is replaced,
// not followed), and makes the move last through a crash.
bool replace_file(const std::string& from, const std::string& to);

void remove_file(const std::string& path);

}  // namespace pellex
