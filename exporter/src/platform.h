// What Pellex needs from the operating system.
#pragma once

#include <cstddef>
#include <functional>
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

// Where the file name in path begins: everything before it is its folder,
// with the separator ("" for the current folder).
size_t file_name_start(const std::string& path);

// Removes each file in folder (as file_name_start splits it off) whose name
// chosen accepts, when it is a regular file owned by the user: never a link
// (nor what it leads to), a folder or another user's file.
void remove_own_files(const std::string& folder, const std::function<bool(std::string_view name)>& chosen);

enum class ReadStatus { read, absent, not_regular, too_large, failed };

struct FileText {
    ReadStatus status;
    std::string text;  // the whole file when read
};

// Reads a regular file of at most limit bytes. The file is opened without
// waiting and refused unless it is a regular file, so a FIFO or a device
// there can neither stall the host nor feed it without end.
FileText read_regular_file(const std::string& path, size_t limit);

}  // namespace pellex
