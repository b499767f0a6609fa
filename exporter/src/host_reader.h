// Copies the host's object into a Model, checking every pointer, count and
// index on the way so that a malformed object is refused instead of read wild.
#pragma once

#include "invalid_object.h"
#include "model.h"

namespace pellex {

// Frames whose name contains "$" are left out when they have no mesh and are
// renamed "NoName" when they have one; the rename is written into the host's
// frame too, as the host expects. Throws InvalidObject.
Model read_host_object(unsigned char* object);

}  // namespace pellex
