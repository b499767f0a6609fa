/*
 * Builds the table of animation slots that a split export starts from, in which a slot's number is
 * its position in the vector. Names come from the character map, with the weapon slots derived
 * from it by an offset, and frame ranges come from a separate table of defaults. Callers may
 * replace the ranges, then drop repeated ones, and turn the remaining names into set names.
 */
#include "animation_slots.h"

#include <algorithm>
#include <map>

namespace pellex {
namespace {

// Slots 0 to 41; slots 50 to 91 repeat them holding a weapon.
const std::map<int, const char*> character_names = {
    {0, "Spawn"},
    {1, "Idle"},
    {2, "Move Slow"},
    {3, "Strafe Left"},
    {4, "Strafe Right"},
    {5, "Move Fast"},
    {6, "Reload Weapon"},
    {10, "NEW Climb"},
    {11, "Impact Front"},
    {12, "Bounce Front"},
    {13, "Get Up Front"},
    {14, "Impact Back"},
    {15, "Bounce Back"},
    {16, "Get Up Back"},
    {17, "Impact Left"},
    {18, "Bounce Left"},
    {20, "Impact Right"},
    {21, "Bounce Right"},
    {31, "Crouched Idle"},
    {32, "Crouched Move Slow"},
    {33, "Crouched Strafe Left"},
    {34, "Crouched Strafe Right"},
    {35, "Crouched Move Fast"},
    {36, "Crouched Reload Weapon"},
    {40, "Freeform Idle"},
    {41, "Freeform Move"},
};
// Subtracting this from a weapon slot gives the character slot whose name it borrows: 53 - 50 = 3,
// so slot 53 is "Weapon Strafe Left".
constexpr int weapon_first_slot = 50;
// The engine keeps the weapon climb at 57, not at 60 where the pattern would put it.
constexpr int weapon_climb_slot = 57;
constexpr int climb_slot = 10;

// One frame range for the slots first_slot to last_slot, both included. {32, 35, {381, 405}} gives
// the same frames to all four crouched moves.
struct DefaultRange {
    int first_slot, last_slot;
    FrameRange range;
};
// Slot numbers here must stay below animation_slot_count, because they index the vector unchecked.
// Some weapon slots reuse character frames, such as 61 and 11 with 0 to 19; clear_repeated_ranges
// then leaves those frames to the lower slot.
constexpr DefaultRange default_ranges[] = {
    {0, 0, {190, 209}},   {1, 1, {210, 234}},   {2, 2, {235, 259}},   {3, 3, {260, 279}},   {4, 4, {280, 299}},
    {5, 5, {300, 318}},   {6, 6, {319, 355}},   {10, 10, {160, 189}}, {11, 11, {0, 19}},    {12, 12, {20, 39}},
    {13, 13, {493, 522}}, {14, 14, {40, 59}},   {15, 15, {60, 79}},   {16, 16, {523, 552}}, {17, 17, {120, 139}},
    {18, 18, {140, 159}}, {20, 20, {80, 99}},   {21, 21, {100, 119}}, {31, 31, {356, 380}}, {32, 35, {381, 405}},
    {36, 36, {406, 442}}, {40, 40, {443, 462}}, {41, 41, {463, 492}}, {50, 50, {553, 572}}, {51, 51, {573, 597}},
    {52, 52, {598, 622}}, {53, 53, {623, 642}}, {54, 54, {643, 662}}, {55, 55, {663, 681}}, {56, 56, {682, 731}},
    {60, 60, {160, 189}}, {61, 61, {0, 19}},    {62, 62, {20, 39}},   {63, 63, {882, 911}}, {64, 64, {40, 59}},
    {65, 65, {60, 79}},   {66, 66, {912, 941}}, {67, 67, {120, 139}}, {68, 68, {140, 159}}, {70, 70, {80, 99}},
    {71, 71, {100, 119}}, {81, 81, {732, 756}}, {82, 85, {757, 781}}, {86, 86, {782, 831}}, {90, 90, {832, 851}},
    {91, 91, {852, 881}},
};

// Tries the fixed weapon climb, then the character name, then the weapon name, and falls back to
// the number: 57 gives "Weapon NEW Climb", 2 "Move Slow", 52 "Weapon Move Slow" and 7 "anim7". The
// map must keep its entry for climb_slot, as the first case uses that name without a null test.
std::string slot_name(int slot) {
    auto named = [](int index) -> const char* {
        auto found = character_names.find(index);
        return found == character_names.end() ? nullptr : found->second;
    };
    if (slot == weapon_climb_slot) return std::string("Weapon ") + named(climb_slot);
    if (const char* name = named(slot)) return name;
    int character_slot = slot - weapon_first_slot;
    // Without the climb test slot 60 would get the same name as slot 57; with it, 60 becomes
    // "anim60".
    if (character_slot >= 0 && character_slot != climb_slot) {
        if (const char* name = named(character_slot)) return std::string("Weapon ") + name;
    }
    return "anim" + std::to_string(slot);
}

}  // namespace

std::vector<AnimationSlot> default_animation_slots() {
    std::vector<AnimationSlot> slots;
    // All slots are created first, with the range -1 to -1, so that the loop below can index them;
    // slots missing from the table keep that empty range.
    for (int slot = 0; slot < animation_slot_count; ++slot) slots.push_back({slot_name(slot), {}});
    for (const DefaultRange& entry : default_ranges) {
        for (int slot = entry.first_slot; slot <= entry.last_slot; ++slot) slots[slot].range = entry.range;
    }
    return slots;
}

void clear_repeated_ranges(std::vector<AnimationSlot>& slots) {
    for (auto slot = slots.begin(); slot != slots.end(); ++slot) {
        // Only the slots below this one are compared, so the first holder of a range keeps it and
        // still matches later copies: of 32 to 35 only 32 keeps 381 to 405. Ranges that merely
        // overlap are both kept. Empty ranges match each other too, which changes nothing.
        bool repeated = std::any_of(slots.begin(), slot,
                                    [&slot](const AnimationSlot& lower) { return lower.range == slot->range; });
        if (repeated) slot->range = FrameRange{};
    }
}

std::string animation_set_name(const std::string& slot_name) {
    std::string name;
    for (char c : slot_name) {
        if (c != ' ' && c != '\t') name += c;
    }
    return name;
}

}  // namespace pellex
