/*
 * Pins the default table of 150 animation slots: the names and frame ranges it starts with, how
 * repeated ranges are cleared and how a slot name becomes a set name. Each test builds its own
 * slots, because clear_repeated_ranges edits the vector it is given. A default-constructed
 * FrameRange stands for no range, which is how the tests tell kept slots from cleared ones.
 */
#include "animation_slots.h"

#include <gtest/gtest.h>

namespace pellex {
namespace {

TEST(AnimationSlots, Names) {
    std::vector<AnimationSlot> slots = default_animation_slots();
    ASSERT_EQ(slots.size(), 150u);
    // Several weapon names lie 50 slots above the plain ones: 6 gives 56, 41 gives 91. The climb
    // does not follow this, with 10 and 57, so slot 60 is plain anim60.
    const std::pair<int, const char*> names[] = {
        {0, "Spawn"},
        {2, "Move Slow"},
        {6, "Reload Weapon"},
        {7, "anim7"},
        {10, "NEW Climb"},
        {19, "anim19"},
        {36, "Crouched Reload Weapon"},
        {41, "Freeform Move"},
        {42, "anim42"},
        {50, "Weapon Spawn"},
        {56, "Weapon Reload Weapon"},
        {57, "Weapon NEW Climb"},
        {58, "anim58"},
        {60, "anim60"},
        {61, "Weapon Impact Front"},
        {69, "anim69"},
        {72, "anim72"},
        {80, "anim80"},
        {81, "Weapon Crouched Idle"},
        {87, "anim87"},
        {91, "Weapon Freeform Move"},
        {92, "anim92"},
        {149, "anim149"},
    };
    for (const auto& [slot, name] : names) EXPECT_EQ(slots[slot].name, name) << slot;
}

TEST(AnimationSlots, DefaultRangesLeftAfterRepeatsAreCleared) {
    std::vector<AnimationSlot> slots = default_animation_slots();
    clear_repeated_ranges(slots);
    std::vector<std::tuple<int, int, int>> kept;
    for (int slot = 0; slot < animation_slot_count; ++slot) {
        if (slots[slot].range != FrameRange{}) kept.emplace_back(slot, slots[slot].range.first, slots[slot].range.last);
    }
    // The ranges left tile frames 0 to 941 without gap or overlap: slot 11 has 0 to 19, slot 12
    // goes on at 20, and slot 66 ends at 941.
    const std::vector<std::tuple<int, int, int>> expected = {
        {0, 190, 209},  {1, 210, 234},  {2, 235, 259},  {3, 260, 279},  {4, 280, 299},  {5, 300, 318},  {6, 319, 355},
        {10, 160, 189}, {11, 0, 19},    {12, 20, 39},   {13, 493, 522}, {14, 40, 59},   {15, 60, 79},   {16, 523, 552},
        {17, 120, 139}, {18, 140, 159}, {20, 80, 99},   {21, 100, 119}, {31, 356, 380}, {32, 381, 405}, {36, 406, 442},
        {40, 443, 462}, {41, 463, 492}, {50, 553, 572}, {51, 573, 597}, {52, 598, 622}, {53, 623, 642}, {54, 643, 662},
        {55, 663, 681}, {56, 682, 731}, {63, 882, 911}, {66, 912, 941}, {81, 732, 756}, {82, 757, 781}, {86, 782, 831},
        {90, 832, 851}, {91, 852, 881},
    };
    EXPECT_EQ(kept, expected);
}

TEST(AnimationSlots, OnlyTheLowestSlotKeepsARepeatedRange) {
    std::vector<AnimationSlot> slots(6);
    slots[1].range = {10, 20};
    slots[2].range = {10, 20};
    slots[3].range = {10, 21};
    // A repeat is cleared even when it is not adjacent to the slot that keeps the range. Slot 3
    // stays, since sharing only the first frame is no repeat.
    slots[5].range = {10, 20};
    clear_repeated_ranges(slots);
    const FrameRange none{};
    const std::vector<FrameRange> expected = {none, {10, 20}, none, {10, 21}, none, none};
    for (size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i].range, expected[i]) << i;
}

TEST(AnimationSlots, SetNamesDropBlanksAndTabs) {
    EXPECT_EQ(animation_set_name("Move Slow"), "MoveSlow");
    EXPECT_EQ(animation_set_name("Weapon\tNEW Climb "), "WeaponNEWClimb");
    EXPECT_EQ(animation_set_name("anim7"), "anim7");
}

}  // namespace
}  // namespace pellex
