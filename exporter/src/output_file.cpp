#include "output_file.h"

#include <random>

#include "platform.h"

namespace pellex {
namespace {

constexpr int names_tried = 16;  // taken names before the save gives up
constexpr int suffix_length = 8;

std::string random_suffix(std::random_device& random) {
    static constexpr char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<size_t> letter(0, sizeof alphabet - 2);
    std::string suffix;
    for (int i = 0; i < suffix_length; ++i) suffix += alphabet[letter(random)];
    return suffix;
}

}  // namespace

bool save_file(const std::string& path, const std::string& text) {
    std::random_device random;
    for (int attempt = 0; attempt < names_tried; ++attempt) {
        std::string temporary = path + "." + random_suffix(random) + ".tmp";
        switch (write_new_file(temporary, text)) {
            case NewFile::exists:
                continue;
            case NewFile::failed:
                return false;
            case NewFile::written:
                if (replace_file(temporary, path)) return true;
                remove_file(temporary);
                return false;
        }
    }
    return false;
}

}  // namespace pellex
