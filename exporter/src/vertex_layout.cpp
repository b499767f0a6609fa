/*
 * Walks a format code in the order the parts lie in a vertex, adding up byte sizes so that the
 * running offset marks where each part begins and finally gives the vertex size.
 */
#include "vertex_layout.h"

namespace pellex {
namespace {

constexpr uint32_t position_mask = 0x400E;
constexpr uint32_t normal_bit = 0x010;
constexpr uint32_t point_size_bit = 0x020;
constexpr uint32_t diffuse_bit = 0x040;
constexpr uint32_t specular_bit = 0x080;
constexpr unsigned max_texture_sets = 8;

// Bytes of the position part: x, y, z plus rhw, w or up to five blend weights.
std::optional<size_t> position_size(uint32_t format) {
    switch (format & position_mask) {
        case 0x0002: return 12;  // xyz
        case 0x0004: return 16;  // xyz rhw
        case 0x0006: return 16;  // xyz + 1 blend weight
        case 0x0008: return 20;
        case 0x000A: return 24;
        case 0x000C: return 28;
        case 0x000E: return 32;  // xyz + 5 blend weights
        case 0x4002: return 16;  // xyz w
        default: return std::nullopt;
    }
}

unsigned texture_set_values(uint32_t format, unsigned set) {
    // Indexed by a two-bit code per set, starting at bit 16: code 0 means two floats and code 3
    // means one. Set 1 uses bits 18 and 19.
    constexpr unsigned values_by_code[] = {2, 3, 4, 1};
    return values_by_code[(format >> (16 + 2 * set)) & 3];
}

}  // namespace

// For 0x112 the position takes 12 bytes, the normal starts at 12, the single texture set at 24
// with two floats, and the size is 32.
std::optional<VertexLayout> vertex_layout(uint32_t format) {
    std::optional<size_t> position = position_size(format);
    unsigned texture_sets = (format >> 8) & 0xF;
    if (!position || texture_sets > max_texture_sets) return std::nullopt;

    VertexLayout layout{};
    size_t offset = *position;
    if (format & normal_bit) {
        layout.normal = offset;
        offset += 12;
    }
    // These parts are skipped, but their 4 bytes each still shift the texture sets.
    for (uint32_t bit : {point_size_bit, diffuse_bit, specular_bit}) {
        if (format & bit) offset += 4;
    }
    for (unsigned set = 0; set < texture_sets; ++set) {
        unsigned values = texture_set_values(format, set);
        if (set == 0) {
            layout.tex_coords = offset;
            layout.tex_values = values;
        }
        offset += 4 * values;
    }
    layout.size = offset;
    return layout;
}

}  // namespace pellex
