// Saves the finished .X text so that a failed save never leaves a half-written
// model behind and nothing planted beside the target can redirect it: the text
// goes to a new file with a name no one can foresee, created beside the target
// only when that name is free, forced to disk and then renamed over the target.
// Such files that a killed save left behind are removed by the next save of the
// same output.
#pragma once

#include <string>

namespace pellex {

bool save_file(const std::string& path, const std::string& text);

}  // namespace pellex
