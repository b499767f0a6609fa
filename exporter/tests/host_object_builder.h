// Builds test objects in memory exactly as the host lays them out (32-bit,
// little-endian). The offsets are written out here from the host's tables,
// on purpose apart from the library's own, so a wrong offset there shows.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fixture {

using Matrix = std::array<float, 16>;
constexpr Matrix identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
Matrix translation(float x, float y, float z);

// Offsets that tests poke to break an object on purpose.
namespace offset {
constexpr size_t frame_list = 0x0C;
constexpr size_t root_frame = 0x10;
constexpr size_t frame_next_sibling = 0x10C;
constexpr size_t frame_matrix = 0x110;
constexpr size_t mesh_vertex_format = 0x004;
constexpr size_t mesh_vertices = 0x010;
constexpr size_t mesh_textures = 0x388;
constexpr size_t track_keys = 0x128;
constexpr size_t track_next = 0x158;
}  // namespace offset

struct BonePlan {
    std::string frame;
    std::vector<uint32_t> vertices;
    std::vector<float> weights;
    Matrix offset = identity;
};

struct MeshPlan {
    uint32_t vertex_format;
    uint32_t vertex_count;
    std::vector<float> vertex_data;  // vertex_count vertices of the format's size
    std::vector<uint16_t> indices;
    std::vector<std::string> textures;
    std::array<float, 17> material{};  // diffuse, ambient, specular, emissive RGBA, power
    std::vector<BonePlan> bones;
};

struct FramePlan {
    std::string name;
    Matrix matrix = identity;
    std::optional<MeshPlan> mesh;
    std::vector<FramePlan> children;
};

struct KeyPlan {
    uint32_t time;
    Matrix matrix;
};

struct TrackPlan {
    std::string frame;
    std::vector<KeyPlan> keys;
};

struct AnimationPlan {
    uint32_t total_frames;
    std::vector<TrackPlan> tracks;
};

struct ObjectPlan {
    FramePlan root;
    std::vector<FramePlan> root_siblings;
    std::optional<AnimationPlan> animation;
};

// 4 vertices in the plane z = 0 as x, y, z, normal (0, 0, 1), u, v: format 0x112.
MeshPlan textured_quad();
// The same corners with positions only: format 0x002.
MeshPlan plain_quad();
// count keys at times 0, 1, 2, ..., each a translation by its time along x.
std::vector<KeyPlan> moving_keys(size_t count);

// The object and everything it points to; the frame list holds every frame in
// hierarchy order (root first, then depth first), as the host keeps it.
class HostObject {
public:
    explicit HostObject(const ObjectPlan& plan);

    unsigned char* object() { return object_; }
    unsigned char* frame(std::string_view name) const;  // the first frame with that name
    unsigned char* mesh(std::string_view frame_name) const;
    unsigned char* first_track() const;

    // Hangs a chain of depth frames "Link1", "Link2", ... under the frame named
    // parent, which must have no children, each link the only child of the one
    // before, and lists them in the frame list. Built without recursion: the
    // chain is meant to be deeper than a recursive walk could follow.
    void add_chain(std::string_view parent, size_t depth);

    static void set_u32(unsigned char* record, size_t offset, uint32_t value);
    static void set_pointer(unsigned char* record, size_t offset, const void* value);
    static void set_float(unsigned char* record, size_t offset, float value);

private:
    unsigned char* allocate(size_t size);
    template <typename T>
    unsigned char* copy(const std::vector<T>& values);
    unsigned char* build_frame(const FramePlan& plan);
    unsigned char* build_mesh(const MeshPlan& plan);
    unsigned char* build_animation(const AnimationPlan& plan);
    void list_frames();

    std::vector<std::unique_ptr<unsigned char[]>> blocks_;
    std::vector<std::pair<std::string, unsigned char*>> frames_;
    unsigned char* object_ = nullptr;
    unsigned char* first_track_ = nullptr;
};

}  // namespace fixture
