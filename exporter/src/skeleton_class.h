// Recognises the engine's character skeleton from its frame names; only a full
// character (class 3) gets its animation split into the named animation sets.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace pellex {

struct SkeletonClass {
    int value;   // 0 no animation, 1 no body, 2 partial body, 3 character
    bool split;  // whether the animation is split into the named sets
};

SkeletonClass classify_skeleton(const std::vector<std::string>& frame_names, bool has_animation,
                                size_t first_track_keys);

}  // namespace pellex
