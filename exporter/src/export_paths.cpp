#include "export_paths.h"

namespace pellex {
namespace {

// Only a dot in the file name starts the extension: a dot in a folder name
// ("C:\my.models\hero") or a relative start ("./hero") must not cut the path.
std::string with_extension(const std::string& path, const char* extension) {
    size_t name_start = path.find_last_of("\\/");
    name_start = name_start == std::string::npos ? 0 : name_start + 1;
    size_t dot = path.rfind('.');
    size_t stem_end = dot != std::string::npos && dot >= name_start ? dot : path.size();
    return path.substr(0, stem_end) + extension;
}

}  // namespace

std::string output_path(const std::string& target) { return with_extension(target, "-New.X"); }

std::string entity_path(const std::string& target) { return with_extension(target, ".zqe"); }

}  // namespace pellex
