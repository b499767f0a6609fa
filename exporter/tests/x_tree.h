// Reads a text .X file into a tree of data objects, so tests can ask for the
// structure (which objects, in which order, with which values) without caring
// about layout. Separators are dropped: values are the bare tokens in order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fixture {

struct XNode {
    std::string type;
    std::string name;
    std::vector<std::string> values;      // numbers and strings (strings keep their quotes)
    std::vector<std::string> references;  // "{ name }"
    std::vector<XNode> children;

    // Children of that type, in order.
    std::vector<const XNode*> all(std::string_view child_type) const;
    // The only child of that type; throws when there is not exactly one.
    const XNode& one(std::string_view child_type) const;
    bool has(std::string_view child_type) const { return !all(child_type).empty(); }
    // The direct child frame with that name; throws when missing.
    const XNode& frame(std::string_view frame_name) const;
};

// The header is checked; the top-level objects are the children of the result.
XNode parse_x_text(const std::string& text);

}  // namespace fixture
