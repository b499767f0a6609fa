// Where the host keeps the fields Pellex reads. The host is a 32-bit process;
// records are read with memcpy because the host gives no alignment promise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

static_assert(sizeof(void*) == 4, "the host's object layout is 32-bit; build with a 32-bit target");

namespace pellex::host {

namespace object {
constexpr size_t frame_count = 0x04;
constexpr size_t frame_list = 0x0C;
constexpr size_t root_frame = 0x10;
constexpr size_t animation = 0x14;
}  // namespace object

namespace frame {
constexpr size_t name = 0x000;
constexpr size_t name_size = 256;
constexpr size_t first_child = 0x108;
constexpr size_t next_sibling = 0x10C;
constexpr size_t matrix = 0x110;
constexpr size_t mesh = 0x2F8;
}  // namespace frame

namespace mesh {
constexpr size_t vertex_format = 0x004;
constexpr size_t vertices = 0x010;
constexpr size_t indices = 0x018;
constexpr size_t vertex_count = 0x01C;
constexpr size_t index_count = 0x020;
constexpr size_t bones = 0x368;
constexpr size_t bone_count = 0x36C;
constexpr size_t texture_count = 0x37C;
constexpr size_t textures = 0x388;
constexpr size_t material = 0x394;  // diffuse, ambient, specular, emissive RGBA, then power
}  // namespace mesh

namespace bone {
constexpr size_t record_size = 344;
constexpr size_t name = 0x000;
constexpr size_t influence_count = 0x100;
constexpr size_t vertex_indices = 0x104;
constexpr size_t weights = 0x108;
constexpr size_t offset_matrix = 0x10C;
}  // namespace bone

namespace animation {
constexpr size_t first_track = 0x100;
constexpr size_t total_frames = 0x104;
}  // namespace animation

namespace track {
constexpr size_t name = 0x000;
constexpr size_t key_count = 0x118;
constexpr size_t keys = 0x128;
constexpr size_t next = 0x158;
}  // namespace track

namespace key {
constexpr size_t record_size = 132;
constexpr size_t time = 0;
constexpr size_t matrix = 4;
}  // namespace key

// Names the host gives no length for are read up to this many characters, so a
// missing terminator cannot run the reader off into unrelated memory.
constexpr size_t max_name = 256;

inline uint32_t u32(const unsigned char* record, size_t offset) {
    uint32_t value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

inline float f32(const unsigned char* record, size_t offset) {
    float value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

inline unsigned char* pointer(const unsigned char* record, size_t offset) {
    unsigned char* value;
    std::memcpy(&value, record + offset, sizeof value);
    return value;
}

inline std::string text(const unsigned char* record, size_t offset, size_t max_length) {
    const char* start = reinterpret_cast<const char*>(record + offset);
    return std::string(start, strnlen(start, max_length));
}

}  // namespace pellex::host
