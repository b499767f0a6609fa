// Some objects a host can hold make .X readers refuse the whole file or even
// crash. This turns a model into one that they load, or refuses it.
#pragma once

#include <string>
#include <vector>

#include "invalid_object.h"
#include "model.h"

namespace pellex {

// Refuses (throws InvalidObject) a model in which no frame has a mesh with a
// face, and a mesh with two bones for one frame whose offset matrices differ.
// Repairs the rest and returns a message for each repair:
// - a mesh without a face (fewer than three indices) is left out, its frame stays;
// - bones of one mesh for the same frame, with the same offset matrix, become one bone.
// Frames are compared by the name the file gives them.
std::vector<std::string> repair_for_readers(Model& model);

}  // namespace pellex
