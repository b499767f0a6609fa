// The animation information of the engine's entity file: which frame range
// each animation slot covers, when the character defines its own.
#pragma once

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

// The whole file, or nothing when it cannot be opened.
std::optional<std::string> read_text_file(const std::string& path);

}  // namespace pellex
