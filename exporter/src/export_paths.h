// The files that belong to the host's target path.
#pragma once

#include <string>

namespace pellex {

// "C:\models\hero.x" -> "C:\models\hero-New.X"; "hero" -> "hero-New.X".
std::string output_path(const std::string& target);

// "C:\models\hero.x" -> "C:\models\hero.zqe"; "hero" -> "hero.zqe".
std::string entity_path(const std::string& target);

}  // namespace pellex
