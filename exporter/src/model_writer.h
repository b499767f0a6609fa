// Writes the frame hierarchy with its meshes, materials and skins as .X data objects.
#pragma once

#include "model.h"
#include "x_text_writer.h"

namespace pellex {

// The root frame is written as "Root_Frame" with all its children under it.
void write_frames(XTextWriter& x, const Model& model);

}  // namespace pellex
