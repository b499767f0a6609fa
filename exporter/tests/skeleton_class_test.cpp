/*
 * Runs classify_skeleton over a table of frame-name lists and checks the class and the split flag
 * it returns. Rows vary the names, whether there is an animation and the key count of the first
 * track, and each carries a label that is printed when its check fails.
 */
#include "skeleton_class.h"

#include <gtest/gtest.h>

namespace pellex {
namespace {

// Twelve names, three of them nubs. The rows that use this list change only the animation inputs,
// so a different result there cannot come from the names.
const std::vector<std::string> character = {"Bip01",         "Bip01 Pelvis",     "Bip01 Spine",  "Bip01 Head",
                                            "Bip01 HeadNub", "Bip01 L UpperArm", "Bip01 L Hand", "Bip01 L Finger0Nub",
                                            "Bip01 L Thigh", "Bip01 L Calf",     "Bip01 L Foot", "Bip01 L Toe0Nub"};

TEST(SkeletonClass, Table) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool has_animation;
        // The two full-character rows differ only here: 190 keys expects a split and 189 does not,
        // while the class stays 3 in both.
        size_t first_track_keys;
        int expected_class;
        bool expected_split;
    };
    std::vector<std::string> character_without_nubs = {"Pelvis", "Spine", "Head", "Arm",
                                                       "Hand",   "Thigh", "Calf", "Foot"};
    // The copy gains FIRESPOT and still has no nub, yet its row expects class 3 with a split, as
    // the full character gets.
    std::vector<std::string> armed_without_nubs = character_without_nubs;
    armed_without_nubs.push_back("FIRESPOT");
    const Case cases[] = {
        {"no animation", character, false, 0, 0, true},
        {"empty frame list", {}, true, 200, 1, true},
        {"no body part", {"Box", "Lid"}, true, 200, 1, true},
        {"two body groups", {"Bip01 L Hand", "Bip01 Head", "Bip01 R Hand"}, true, 200, 1, false},
        {"one name, three groups", {"spine_pelvis_head", "firespot"}, true, 200, 3, false},
        {"nub missing, no fire spot",
         {"Bip01 Hand", "Bip01 Foot", "Bip01 Head", "Toe0Nub", "Finger0Nub"},
         true,
         200,
         2,
         false},
        {"full character", character, true, 190, 3, true},
        {"full character, short animation", character, true, 189, 3, false},
        {"fire spot stands for the nubs", armed_without_nubs, true, 190, 3, true},
        {"all nubs but five groups",
         {"Hand", "Arm", "Foot", "Head", "Spine", "Toe0Nub", "Finger0Nub", "HeadNub"},
         true,
         190,
         3,
         false},
    };
    for (const Case& c : cases) {
        SkeletonClass result = classify_skeleton(c.names, c.has_animation, c.first_track_keys);
        EXPECT_EQ(result.value, c.expected_class) << c.what;
        EXPECT_EQ(result.split, c.expected_split) << c.what;
    }
}

}  // namespace
}  // namespace pellex
