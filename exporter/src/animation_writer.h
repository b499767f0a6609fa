// Writes the host's matrix-key animation as .X animation sets: one set over the
// whole animation, or one set per slot of the engine's character layout.
#pragma once

#include <optional>
#include <string>

#include "messages.h"
#include "model.h"
#include "x_text_writer.h"

namespace pellex {

// With split, the slot ranges come from the entity file's animation
// information when it has one, else from the engine's defaults. Returns false
// when a track has no keys: the message is shown and nothing must be saved.
bool write_animation(XTextWriter& x, const Animation& animation, bool split,
                     const std::optional<std::string>& entity_text, const ShowMessage& show);

}  // namespace pellex
