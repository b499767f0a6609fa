/*
 * Grades a skeleton by searching its lower-cased frame names for known fragments. The checks run
 * from least to most demanding, and the first that settles the class returns, so each later one
 * relies on those before it.
 */
#include "skeleton_class.h"

#include <algorithm>
#include <array>

namespace pellex {
namespace {

constexpr std::array<const char*, 8> body_groups = {"hand", "arm", "foot", "thigh", "calf", "head", "spine", "pelvis"};
constexpr std::array<const char*, 3> end_nubs = {"toe0nub", "finger0nub", "headnub"};
constexpr size_t full_character_keys = 190;  // the engine's character animation is at least this long

std::string lower_case(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

}  // namespace

// The split flag is also true when there is no animation, no frame name or no body group.
SkeletonClass classify_skeleton(const std::vector<std::string>& frame_names, bool has_animation,
                                size_t first_track_keys) {
    if (!has_animation) return {0, true};
    if (frame_names.empty()) return {1, true};

    std::vector<std::string> names;
    for (const std::string& name : frame_names) names.push_back(lower_case(name));
    auto occurs = [&names](const char* part) {
        return std::any_of(names.begin(), names.end(),
                           [part](const std::string& name) { return name.find(part) != std::string::npos; });
    };

    // Counts groups, not frames: "L_Hand", "R_Hand" and "Forearm" give 2, for hand and arm, and so
    // {1, false}.
    size_t groups = std::count_if(body_groups.begin(), body_groups.end(), occurs);
    if (groups == 0) return {1, true};
    if (groups <= 2) return {1, false};
    // From three groups up, one "firespot" frame or all three end nubs are needed to reach class
    // 3.
    if (!occurs("firespot") && !std::all_of(end_nubs.begin(), end_nubs.end(), occurs)) return {2, false};
    return {3, groups == body_groups.size() && first_track_keys >= full_character_keys};
}

}  // namespace pellex
