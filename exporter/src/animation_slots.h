// The engine's character animation layout: 150 slots, each a named range of
// animation frames, which become the animation sets of a split export.
#pragma once

#include <string>
#include <vector>

namespace pellex {

constexpr int animation_slot_count = 150;

struct FrameRange {
    int first = -1;  // both inclusive; -1 for no range
    int last = -1;
    bool operator==(const FrameRange&) const = default;
};

struct AnimationSlot {
    std::string name;
    FrameRange range;
};

// The slots with their names and the engine's default ranges.
std::vector<AnimationSlot> default_animation_slots();

// A range that a lower slot already has is dropped, so no animation is written twice.
void clear_repeated_ranges(std::vector<AnimationSlot>& slots);

// The slot name as an animation set name: blanks and tabs removed ("Move Slow" -> "MoveSlow").
std::string animation_set_name(const std::string& slot_name);

}  // namespace pellex
