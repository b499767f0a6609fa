// Saves the finished .X text so that a failed save never leaves a half-written
// model behind: the text goes to a sibling file that replaces the target only
// when it was written completely.
#pragma once

#include <string>

namespace pellex {

bool save_file(const std::string& path, const std::string& text);

}  // namespace pellex
