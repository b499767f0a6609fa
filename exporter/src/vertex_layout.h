// Where position, normal and texture set 0 lie inside one vertex, worked out
// from the Direct3D flexible vertex format code of the host's mesh.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

namespace pellex {

struct VertexLayout {
    size_t size;                       // bytes per vertex
    std::optional<size_t> normal;      // byte offset, when the format has normals
    std::optional<size_t> tex_coords;  // byte offset of texture set 0
    unsigned tex_values = 0;           // floats in texture set 0 (1 to 4)
};                                     // the position always starts the vertex

// Empty when the code has no position or is not a valid format code.
std::optional<VertexLayout> vertex_layout(uint32_t format);

}  // namespace pellex
