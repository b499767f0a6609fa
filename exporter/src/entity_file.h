// The animation information of the engine's entity file: which frame range
// each animation slot covers, when the character defines its own.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "animation_slots.h"
#include "messages.h"

namespace pellex {

struct SlotRange {
    int slot;
    FrameRange range;
};

// The ranges after the ";animationinfo" line, in file order; empty when the
// text has no such line.
std::optional<std::vector<SlotRange>> parse_animation_info(std::string_view text, const ShowMessage& show);

// A real entity file is a few kilobytes: some settings and at most 150 slot
// lines of at most 255 characters. A larger file is not one.
constexpr size_t entity_file_limit = 1 << 20;

// The whole entity file, or nothing when there is none. A file that is there
// but is not a regular file, is larger than the limit or cannot be read is
// reported and ignored, as if there were none: the export goes on.
std::optional<std::string> read_entity_file(const std::string& path, const ShowMessage& show);

}  // namespace pellex
