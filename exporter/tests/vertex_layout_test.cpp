#include "vertex_layout.h"

#include <gtest/gtest.h>

namespace pellex {
namespace {

TEST(VertexLayout, OffsetsFollowTheFlexibleVertexFormat) {
    struct Case {
        uint32_t format;
        size_t size;
        std::optional<size_t> normal;
        std::optional<size_t> tex_coords;
        unsigned tex_values;
    };
    const Case cases[] = {
        {0x002, 12, {}, {}, 0},                                       // xyz
        {0x112, 32, 12, 24, 2},                                       // xyz, normal, one 2D set
        {0x012, 24, 12, {}, 0},                                       // xyz, normal
        {0x006, 16, {}, {}, 0},                                       // xyz + 1 blend weight
        {0x156, 40, 16, 32, 2},                                       // xyz + 1 weight, normal, diffuse, one set
        {0x0008 | 0x010 | 0x040 | 0x200 | (1 << 16), 56, 20, 36, 3},  // 2 weights, 3D set 0, 2D set 1
        {0x1E2 | (3 << 16), 28, {}, 24, 1},           // xyz, point size, diffuse, specular, set of one value
        {0x004 | 0x100, 24, {}, 16, 2},               // transformed xyz rhw
        {0x4002 | 0x100 | (2 << 16), 32, {}, 16, 4},  // xyz w, 4D set
    };
    for (const Case& c : cases) {
        std::optional<VertexLayout> layout = vertex_layout(c.format);
        ASSERT_TRUE(layout) << std::hex << c.format;
        EXPECT_EQ(layout->size, c.size) << std::hex << c.format;
        EXPECT_EQ(layout->normal, c.normal) << std::hex << c.format;
        EXPECT_EQ(layout->tex_coords, c.tex_coords) << std::hex << c.format;
        if (c.tex_coords) {
            EXPECT_EQ(layout->tex_values, c.tex_values) << std::hex << c.format;
        }
    }
}

TEST(VertexLayout, RefusesFormatsWithoutPositionOrWithTooManySets) {
    for (uint32_t format : {0x000u, 0x110u, 0x4004u, 0x902u}) EXPECT_FALSE(vertex_layout(format)) << std::hex << format;
}

}  // namespace
}  // namespace pellex
