// What is wrong with the host's object, in words for the user; shown after
// "Not a valid object: ".
#pragma once

#include <stdexcept>
#include <string>

namespace pellex {

class InvalidObject : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A name of the host's as the messages quote it.
inline std::string quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace pellex
