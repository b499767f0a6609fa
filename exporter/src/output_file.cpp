#include "output_file.h"

#include <random>
#include <string_view>

#include "platform.h"

namespace pellex {
namespace {

constexpr int names_tried = 16;  // taken names before the save gives up
constexpr size_t suffix_length = 8;
constexpr std::string_view suffix_letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::string_view temporary_end = ".tmp";

std::string random_suffix(std::random_device& random) {
    std::uniform_int_distribution<size_t> letter(0, suffix_letters.size() - 1);
    std::string suffix;
    for (size_t i = 0; i < suffix_length; ++i) suffix += suffix_letters[letter(random)];
    return suffix;
}

// "<output_name>.<8 letters or digits>.tmp", as save_file names its new file.
bool is_temporary_name_of(std::string_view name, std::string_view output_name) {
    if (name.size() != output_name.size() + 1 + suffix_length + temporary_end.size()) return false;
    if (!name.starts_with(output_name) || name[output_name.size()] != '.' || !name.ends_with(temporary_end))
        return false;
    std::string_view suffix = name.substr(output_name.size() + 1, suffix_length);
    return suffix.find_first_not_of(suffix_letters) == std::string_view::npos;
}

// A save killed before its rename leaves its temporary file behind; the next
// save of the same output clears such files away.
void remove_leftovers(const std::string& path) {
    size_t name_start = file_name_start(path);
    std::string output_name = path.substr(name_start);
    remove_own_files(path.substr(0, name_start),
                     [&output_name](std::string_view name) { return is_temporary_name_of(name, output_name); });
}

}  // namespace

bool save_file(const std::string& path, const std::string& text) {
    remove_leftovers(path);
    std::random_device random;
    for (int attempt = 0; attempt < names_tried; ++attempt) {
        std::string temporary = path + "." + random_suffix(random) + std::string(temporary_end);
        switch (write_new_file(temporary, text)) {
            case NewFile::exists: continue;
            case NewFile::failed: return false;
            case NewFile::written:
                if (replace_file(temporary, path)) return true;
                remove_file(temporary);
                return false;
        }
    }
    return false;
}

}  // namespace pellex
