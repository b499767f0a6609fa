/*
 * Turns the matrix keys of an animation into AnimationSet blocks, one for the whole animation or
 * one for each usable slot range. For a split export the slots are first settled from the defaults
 * or the entity text, and each range is then written by the same function as the whole animation.
 * Slot ranges include their last frame, while the writing functions take an exclusive end. A
 * failure in one set stops the export.
 */
#include "animation_writer.h"

#include <cstdint>

#include "animation_slots.h"
#include "entity_file.h"

namespace pellex {
namespace {

constexpr int matrix_key_type = 4;

// The 16 is the number of floats that follow the time, so it must agree with the size of Matrix4.
std::string key_values(uint32_t time, const Matrix4& matrix) {
    return std::to_string(time) + ";16;" + x_floats(matrix.data(), matrix.size()) + ";;";
}

// Keys first to end - 1 (first < end); times are made relative to the first
// key of a range that does not start at frame 0.
void write_keys(XTextWriter& x, const Track& track, int64_t first, int64_t end) {
    x.open("AnimationKey");
    x.values(std::to_string(matrix_key_type) + ";");
    // With first = 10 and a key time of 1600 there, a key at 1920 is written as 320. The times are
    // unsigned, so keys must not come earlier than the base.
    uint32_t base = first == 0 ? 0 : track.keys[first].time;
    std::vector<std::string> keys;
    for (int64_t k = first; k < end; ++k) keys.push_back(key_values(track.keys[k].time - base, track.keys[k].matrix));
    x.values(std::to_string(keys.size()) + ";");
    x.list(keys);
    x.close();
}

// Frames first to end - 1 (end exclusive).
bool write_animation_set(XTextWriter& x, const Animation& animation, const std::string& name, int64_t first,
                         int64_t end, const ShowMessage& show) {
    int64_t total = animation.total_frames;
    // Unusable ranges are skipped without a message and count as success. An empty slot arrives as
    // first -1, end 0. A range that passes the end is left out whole, not shortened: 852 to 881
    // needs at least 882 frames.
    if (first < 0 || end < 0 || end - first <= 0 || first > total || end > total) return true;

    x.open("AnimationSet", name);
    for (const Track& track : animation.tracks) {
        // Returning here leaves the AnimationSet block open, so the writer's text is incomplete.
        if (track.keys.empty()) {
            show(error_title, "Animation contains no matrix keys");
            return false;
        }
        // For the range 0 to 99 and a track of 80 keys, end drops from 100 to 80. Tracks already
        // written keep their 100 keys, and the warning comes again only for a still shorter track.
        if (static_cast<int64_t>(track.keys.size()) < end) {
            show(warning_title, "Animation export range is greater than the number of keys");
            end = static_cast<int64_t>(track.keys.size());  // for the later tracks too
        }
        // The track ends before the range begins: an animation without keys is
        // not readable, so it is left out.
        if (first >= end) continue;
        x.open("Animation");
        write_keys(x, track, first, end);
        x.reference(x_name(track.frame_name));
        x.close();
    }
    x.close();
    return true;
}

std::vector<AnimationSlot> character_slots(const std::optional<std::string>& entity_text, const ShowMessage& show) {
    std::vector<AnimationSlot> slots = default_animation_slots();
    if (entity_text) {
        if (std::optional<std::vector<SlotRange>> ranges = parse_animation_info(*entity_text, show)) {
            // Once the text has an animation section, no default survives: slots it does not list
            // stay empty, and a section without usable lines yields no sets. If a slot is listed
            // twice, the later line wins.
            for (AnimationSlot& slot : slots) slot.range = FrameRange{};
            for (const SlotRange& entry : *ranges) slots[entry.slot].range = entry.range;
        }
    }
    clear_repeated_ranges(slots);
    return slots;
}

}  // namespace

bool write_animation(XTextWriter& x, const Animation& animation, bool split,
                     const std::optional<std::string>& entity_text, const ShowMessage& show) {
    if (!split) return write_animation_set(x, animation, "Anim-1", 0, animation.total_frames, show);
    // The last frame is widened to 64 bits before 1 is added, so the largest int read from an
    // entity file cannot overflow.
    for (const AnimationSlot& slot : character_slots(entity_text, show)) {
        if (!write_animation_set(x, animation, animation_set_name(slot.name), slot.range.first,
                                 int64_t{slot.range.last} + 1, show))
            return false;
    }
    return true;
}

}  // namespace pellex
