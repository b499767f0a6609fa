// The host's object as Pellex understands it: plain values copied out of the
// host's memory, so that nothing after reading touches a host pointer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pellex {

using Matrix4 = std::array<float, 16>;  // row by row

struct Vec3 {
    float x, y, z;
};

struct Vec2 {
    float u, v;
};

struct Material {
    std::array<float, 4> diffuse;  // RGBA
    float power;
    std::array<float, 3> specular;  // RGB
    std::array<float, 3> emissive;  // RGB
};

struct Bone {
    std::string frame_name;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
    Matrix4 offset;
};

struct Mesh {
    std::vector<Vec3> positions;
    std::optional<std::vector<Vec3>> normals;     // absent when the vertex format has none
    std::optional<std::vector<Vec2>> tex_coords;  // texture set 0; absent without texture sets
    std::vector<std::array<uint16_t, 3>> faces;
    Material material;
    std::optional<std::string> texture_file;
    std::vector<Bone> bones;
};

struct Frame {
    std::string name;
    Matrix4 transform;
    std::optional<Mesh> mesh;
    std::vector<size_t> children;  // indices into Model::frames, in sibling order
};

struct MatrixKey {
    uint32_t time;
    Matrix4 matrix;
};

struct Track {
    std::string frame_name;
    std::vector<MatrixKey> keys;
};

struct Animation {
    uint32_t total_frames;
    std::vector<Track> tracks;
};

struct Model {
    std::vector<std::string> frame_list_names;  // the host's frame list, for the skeleton class
    // The hierarchy, root first (its name is never written). Frames refer to
    // their children by index, so no walk over a deep hierarchy, nor its
    // destruction, needs a stack frame per level.
    std::vector<Frame> frames;
    bool root_has_sibling = false;
    std::optional<Animation> animation;

    const Frame& root() const { return frames.front(); }
};

}  // namespace pellex
