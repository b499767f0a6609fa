// Copies the host's object into a Model, checking every pointer, count and
// index on the way so that a malformed object is refused instead of read wild.
#pragma once

#include <stdexcept>

#include "model.h"

namespace pellex {

// What is wrong with the host's object, in words for the user.
class InvalidObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Frames whose name contains "$" are left out when they have no mesh and are
// renamed "NoName" when they have one; the rename is written into the host's
// frame too, as the host expects. Throws InvalidObject.
Model read_host_object(unsigned char* object);

}  // namespace pellex
