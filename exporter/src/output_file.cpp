#include "output_file.h"

#include <cstdio>

#include "platform.h"

namespace pellex {

bool save_file(const std::string& path, const std::string& text) {
    std::string sibling = path + ".tmp";
    FILE* file = std::fopen(sibling.c_str(), "wb");
    if (!file) return false;
    bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    written = std::fflush(file) == 0 && written;
    written = std::fclose(file) == 0 && written;
    if (written && replace_file(sibling, path)) return true;
    std::remove(sibling.c_str());
    return false;
}

}  // namespace pellex
